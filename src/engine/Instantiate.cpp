/*
 * Copies an object tree in passes: first all objects with their placement, then their components,
 * then the steps put off until everything exists. CloneMap, filled by the first pass, lets
 * components turn references into the original tree into references into the copy. The new root is
 * attached to its parent and given its active state last.
 */
#include "engine/Instantiate.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// The kinds of component a copy has left out, each reported once a run.
struct UncopiedKinds {
  std::set<std::string> reported;
};

// The demangler allocates the name with malloc, hence std::free; if it fails, the raw type name is
// used.
std::string KindName(const Component& c) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(c).name());
}

void CopyPlacement(const Transform& from, SceneObject& to) {
  if (const auto* rect = dynamic_cast<const RectTransform*>(&from)) {
    RectTransform::Require(to).CopyLayout(*rect);
    return;
  }
  Transform& t = to.transform();
  t.SetLocalPosition(from.localPosition());
  t.SetLocalRotation(from.localRotation());
  t.SetLocalScale(from.localScale());
}

}  // namespace

SceneObject* CloneMap::Object(SceneObject* original) const {
  auto it = copies_.find(original);
  return it == copies_.end() ? original : it->second;
}

// Matches by position: the third component of a kind, with two before it, has place 2 and finds
// the third of that kind on the copy.
Component* CloneMap::FindComponent(Component* original) const {
  if (original == nullptr) return nullptr;
  auto it = copies_.find(&original->sceneObject());
  if (it == copies_.end()) return original;
  // The same kind at the same place among the components of that kind.
  const auto& from = original->sceneObject().components();
  const std::type_info& kind = typeid(*original);
  auto sameKind = [&kind](const Component* c) { return typeid(*c) == kind; };
  size_t place = 0;
  for (const auto& c : from) {
    if (c.get() == original) break;
    if (sameKind(c.get())) ++place;
  }
  for (const auto& c : it->second->components()) {
    if (sameKind(c.get()) && place-- == 0) return c.get();
  }
  // The counterpart has not been added, either because its kind is not copied or because its turn
  // has not come; lookups made through Later avoid the second case.
  return nullptr;
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
  Scene& scene = original.scene();
  CloneMap map;
  std::vector<std::pair<const SceneObject*, SceneObject*>> order;
  // A lambda cannot name itself, so it receives itself as the last argument to recurse.
  auto make = [&](const SceneObject& o, SceneObject* under, auto& self) -> SceneObject& {
    SceneObject& copy = scene.CreateObject(o.name(), under);
    // The root stays inactive until the copy is whole, so nothing of it wakes half made.
    copy.SetActive(under == nullptr ? false : o.activeSelf());
    copy.SetTag(o.tag());
    copy.SetLayer(o.layer());
    CopyPlacement(o.transform(), copy);
    map.copies_[&o] = &copy;
    // Parents are listed before their children, and components are copied in that order.
    order.emplace_back(&o, &copy);
    for (const SceneObject* child : o.children()) self(*child, &copy, self);
    return copy;
  };
  SceneObject& root = make(original, nullptr, make);

  auto& uncopied = Engine::Current().subsystems().Get<UncopiedKinds>().reported;
  for (const auto& [from, to] : order) {
    for (const auto& c : from->components()) {
      // The copy already has its transform, placed in the first pass.
      if (c.get() == &from->transform()) continue;
      // The insert succeeds only the first time a kind is seen, which limits the log to one
      // warning for each.
      if (c->CloneInto(*to, map) == nullptr && uncopied.insert(KindName(*c)).second) {
        Engine::Current().log().Warning("Instantiate: a " + KindName(*c) + " is not copied");
      }
    }
  }
  for (auto& step : map.later_) step();
  // The tree was built without a parent and moves under it while still inactive.
  if (parent != nullptr) root.SetParent(parent, worldPositionStays);
  root.SetActive(original.activeSelf());
  return root;
}

}  // namespace engine
