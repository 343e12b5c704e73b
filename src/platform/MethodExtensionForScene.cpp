/*
 * Walks a scene subtree through ObjectRef handles, since f may destroy objects on the way.
 */
#include "platform/MethodExtensionForScene.h"

#include <vector>

#include "engine/ObjectRef.h"

void MethodExtensionForScene::walk(engine::SceneObject& object, const std::function<void(engine::SceneObject&)>& f) {
  engine::ObjectRef<engine::SceneObject> self(&object);
  f(object);
  if (!self) return;
  // Copied first, so changes to the child list cannot disturb the loop.
  std::vector<engine::ObjectRef<engine::SceneObject>> children;
  for (engine::SceneObject* child : object.children()) children.emplace_back(child);
  for (const auto& child : children) {
    if (child) walk(*child, f);
  }
}
