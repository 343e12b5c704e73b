#include "engine/SceneObject.h"

#include <stdexcept>

#include "engine/Scene.h"

namespace engine {

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_.RefreshTree(*this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool /*keepWorldPlacement*/) {
  if (parent == parent_) {
    return;
  }
  if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
    throw std::invalid_argument("a scene object cannot become a child of itself or of its own child");
  }
  scene_.DetachFromParent(*this);
  scene_.AttachToParent(*this, parent);
  scene_.RefreshTree(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  c.sequence_ = scene_.nextSequence_++;
  components_.push_back(std::move(component));
  scene_.Register(c);
  scene_.RefreshComponent(c);
}

}  // namespace engine
