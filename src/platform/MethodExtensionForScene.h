#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/SceneObject.h"

// Helpers on scene objects for the drawing and texture code.
class MethodExtensionForScene {
 public:
  // The object's component of kind T, added when it has none, and enabled.
  template <class T>
  static T& GetOrAddComponent(engine::SceneObject& object) {
    T& component = Find<T>(object);
    component.SetEnabled(true);
    return component;
  }
  // The same from one of the object's components; enabled only when `enable` asks for it.
  template <class T>
  static T& GetOrAddComponent(engine::Component& from, bool enable) {
    T& component = Find<T>(from.sceneObject());
    if (enable) component.SetEnabled(true);
    return component;
  }

  // Calls f on the object and then, in child order, on each child's subtree: depth first,
  // parent before children. Children that f adds or removes on the way are walked as the
  // hierarchy stands when their parent's turn comes.
  static void walk(engine::SceneObject& object, const std::function<void(engine::SceneObject&)>& f);

 private:
  template <class T>
  static T& Find(engine::SceneObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
  }
};
