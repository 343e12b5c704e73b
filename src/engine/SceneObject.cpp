/*
 * Holds an object's place in the tree, its own active flag and its components. Whether it is
 * really active is not stored but worked out by walking up the parents. SetActive and SetParent
 * therefore end in the scene's RefreshTree, and Attach in RefreshComponent, so that components get
 * the callbacks the change calls for. Sibling lists belong to the parent, or to the scene for a
 * root.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Scene.h"
#include "engine/Transform.h"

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
  // Must be set before the refresh, which reads the flag through activeInHierarchy.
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
  // Starts at the parent, so an object is not its own child; SetParent tests for that case
  // separately.
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::invalid_argument("a layer is a number from 0 to 31");
  layer_ = layer;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) {
    return;
  }
  // A loop among the parents would keep activeInHierarchy and IsChildOf walking without end.
  if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
    throw std::invalid_argument("a scene object cannot become a child of itself or of its own child");
  }
  Transform& t = transform();
  // The world placement depends on the parent, so it is read before the move.
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.lossyScale();
  scene_.DetachFromParent(*this);
  scene_.AttachToParent(*this, parent);
  t.MarkDirty();
  if (keepWorldPlacement) {
    t.SetRotation(rotation);
    t.SetPosition(position);
    // The scale that gives the same world scale under the new parent, axis by axis.
    const Vector3 parentScale = parent != nullptr ? parent->transform().lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 gives 3; where the parent's is zero there is
    // nothing to divide by, and the world value is used as it is.
    auto part = [](float world, float of) { return of != 0.0f ? world / of : world; };
    t.SetLocalScale({part(scale.x, parentScale.x), part(scale.y, parentScale.y), part(scale.z, parentScale.z)});
  }
  scene_.RefreshTree(*this);
}

size_t SceneObject::siblingIndex() const {
  const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_.roots_;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
  auto& siblings = parent_ != nullptr ? parent_->children_ : scene_.roots_;
  std::erase(siblings, this);
  // The object is out of the list by now, so the index counts only the others: moving A to 1 in A,
  // B, C gives B, A, C. Too large an index puts it last.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  c.sequence_ = scene_.nextSequence_++;
  if (auto* t = dynamic_cast<Transform*>(&c)) {
    if (transform_ != nullptr) {
      // A RectTransform takes the plain transform's place: first, with its placement.
      t->CopyLocalFrom(*transform_);
      Transform* old = transform_;
      // This deletes the old transform, so its placement has to be copied before.
      std::erase_if(components_, [old](const std::unique_ptr<Component>& p) { return p.get() == old; });
    }
    transform_ = t;
    components_.insert(components_.begin(), std::move(component));
  } else {
    components_.push_back(std::move(component));
  }
  // Owner, sequence and transform_ must be set by now: Register sorts by the sequence, and
  // RefreshComponent reads the owner and may run Awake and OnEnable at once.
  scene_.Register(c);
  scene_.RefreshComponent(c);
}

}  // namespace engine
