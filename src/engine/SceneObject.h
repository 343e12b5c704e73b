#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Scene;
class Transform;

// A named, tagged object of the scene with an active flag, a layer, a place in the hierarchy
// and components, the first of which is always its Transform. Owned by its Scene; hold it
// through ObjectRef<SceneObject>.
class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}
  ~SceneObject() override;

  Scene& scene() const { return scene_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // 0..31, for cameras' culling masks and ray casts' layer masks.
  int layer() const { return layer_; }
  void SetLayer(int layer);
  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  SceneObject* FindChild(std::string_view name) const;
  // Moves this object under `parent` (null: to the scene root), as its last child. With
  // `keepWorldPlacement` its world position, rotation and scale stay; otherwise its local ones.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  bool IsChildOf(const SceneObject& ancestor) const;
  // The place among its parent's children (or the scene's roots).
  size_t siblingIndex() const;
  // Past the end: the last place.
  void SetSiblingIndex(size_t index);

  // Adding a transform of a derived kind (a RectTransform) replaces the object's transform,
  // keeping its local placement.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyPending_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyPending_) found.push_back(t);
    }
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform* transform_ = nullptr;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
