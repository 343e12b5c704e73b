#pragma once
#include <functional>
#include <map>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// What a copy of an object tree is made of: for each object of the original tree, its copy.
// Components look up what they refer to through it (CloneInto), after every copy exists.
class CloneMap {
 public:
  // The copy of an object of the copied tree; an object outside it is itself.
  SceneObject* Object(SceneObject* original) const;
  // The copy of a component of the copied tree (the same kind at the same place among the
  // components of that kind), or the component itself when it is outside the tree.
  template <class T>
  T* Find(T* original) const {
    return dynamic_cast<T*>(FindComponent(original));
  }
  // Runs `step` once the copy's objects and components all exist.
  void Later(std::function<void()> step) { later_.push_back(std::move(step)); }

 private:
  friend SceneObject& Instantiate(const SceneObject&, SceneObject*, bool);
  Component* FindComponent(Component* original) const;
  std::map<const SceneObject*, SceneObject*> copies_;
  std::vector<std::function<void()>> later_;
};

// A copy of `original` and everything below it, under `parent` (null: the scene's root):
// names, tags, layers, active flags, placements (a RectTransform's anchored values) and every
// component that can be copied (CloneInto). A kind of component that cannot be copied is left
// out, with one warning per kind in the log. The copy keeps its local placement under its new
// parent unless `worldPositionStays`.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine
