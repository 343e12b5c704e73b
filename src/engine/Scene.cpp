/*
 * Keeps the scene's objects, their tree and a sorted list of the components that want frame
 * callbacks, and runs those callbacks phase by phase. Destroy only marks and queues by id;
 * ProcessDestroyed does the deleting, and only when no walk is under way. While walking_ is above
 * zero, newly registered components wait in added_ until the outermost walk ends and merges them
 * into ordered_. Component callbacks go through Guarded, so a std::exception from one is logged
 * and the rest still run.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/ErrorReport.h"
#include "engine/ObjectRef.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// The order of ordered_. Attach gives each component its own sequence number, so components of
// equal execution order run in the order they were attached, and no two compare as equal.
bool OrderedBefore(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->sequence() < b->sequence();
}

// A parent is listed before its children, so callbacks made in this order reach an object ahead of
// those below it.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (SceneObject* child : root.children()) CollectSubtree(*child, out);
}
}  // namespace

Scene::Scene(Log& log, TaskScheduler& tasks, DelayedCalls& delayedCalls)
    : log_(log), tasks_(tasks), delayedCalls_(delayedCalls) {}

Scene::~Scene() { DestroyAll(); }

void Scene::DestroyAll() {
  // Callbacks run by ProcessDestroyed may create new roots, hence the repeated rounds; the limit
  // ends the loop if they keep doing so.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) Destroy(root);
    ProcessDestroyed();
  }
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  object.AddComponent<Transform>();
  AttachToParent(object, parent);
  return object;
}

void Scene::Destroy(SceneObject* object) {
  if (object == nullptr || object->destroyPending_) return;
  object->destroyPending_ = true;
  // Queued by id, not by pointer: the object may already have gone with its parent when its turn
  // comes, and ProcessDestroyed then skips the id.
  pendingObjects_.push_back(object->id());
}

void Scene::Destroy(Component* component) {
  if (component == nullptr || component->destroyPending_) return;
  if (component == &component->sceneObject().transform()) {
    throw std::invalid_argument("a transform goes only with its scene object");
  }
  component->destroyPending_ = true;
  pendingComponents_.push_back(component->id());
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    const SceneObject* current = nullptr;
    while (!path.empty()) {
      size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      const SceneObject* next = nullptr;
      // The first name is looked up among the roots, later ones among the children of the last
      // match. The first object of a name is taken for good: a later sibling with the same name is
      // not tried if the rest of the path fails.
      const auto& candidates = current ? current->children() : roots_;
      for (const SceneObject* c : candidates) {
        if (c->name() == part) {
          next = c;
          break;
        }
      }
      if (next == nullptr) return nullptr;
      current = next;
    }
    return current && current->activeInHierarchy() ? const_cast<SceneObject*>(current) : nullptr;
  }
  // A depth-first walk with its own stack. Pushing in reverse makes the first root or child come
  // off first, so the match returned is the first in tree order.
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Skipping an inactive object also hides its whole subtree, since its children are not pushed.
    if (!o->activeSelf()) continue;
    if (o->name() == nameOrPath && !o->destroyPending_) return o;
    stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf()) continue;
    if (o->tag() == tag && !o->destroyPending_) found.push_back(o);
    stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
  }
  return found;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  auto found = FindObjectsWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

void Scene::Register(Component& component) {
  if (!component.HasFrameCallbacks()) return;
  // Inserting during a walk could push the current component one place on, and the index loop
  // would then call it a second time.
  if (walking_ > 0) {
    added_.push_back(&component);
    return;
  }
  ordered_.insert(std::upper_bound(ordered_.begin(), ordered_.end(), &component, OrderedBefore), &component);
}

void Scene::Unregister(Component& component) {
  // A component registered during a walk may still be waiting here and not in ordered_.
  std::erase(added_, &component);
  // The search reads the component's execution order and sequence, so this must run before the
  // component is deleted.
  auto it = std::lower_bound(ordered_.begin(), ordered_.end(), &component, OrderedBefore);
  if (it != ordered_.end() && *it == &component) ordered_.erase(it);
}

void Scene::MergeAdded() {
  if (walking_ > 0 || added_.empty()) return;
  for (Component* c : added_) {
    ordered_.insert(std::upper_bound(ordered_.begin(), ordered_.end(), c, OrderedBefore), c);
  }
  added_.clear();
}

template <class F>
void Scene::Guarded(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogEscapedException(log_, e);
  }
}

// Awake runs once, the first time the object is found active, even if the component is disabled;
// OnEnable and OnDisable run when live_ changes. Each flag is set before its callback, so a
// callback that leads back here does not set off the same one again.
void Scene::RefreshComponent(Component& c) {
  if (c.destroyCalled_) return;
  const bool active = c.owner_->activeInHierarchy();
  if (active && !c.awoken_) {
    c.awoken_ = true;
    Guarded([&] { c.Awake(); });
  }
  const bool shouldLive = active && c.enabled_ && c.awoken_;
  if (shouldLive && !c.live_) {
    c.live_ = true;
    Guarded([&] { c.OnEnable(); });
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    Guarded([&] { c.OnDisable(); });
  }
}

void Scene::RefreshTree(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(root, subtree);
  for (SceneObject* o : subtree) {
    // Goes by index and reads the size each time, because a callback may add components and so
    // move the vector's storage.
    for (size_t i = 0; i < o->components_.size(); ++i) RefreshComponent(*o->components_[i]);
  }
}

void Scene::AttachToParent(SceneObject& object, SceneObject* parent) {
  object.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(&object);
}

void Scene::DetachFromParent(SceneObject& object) {
  std::erase(object.parent_ ? object.parent_->children_ : roots_, &object);
  object.parent_ = nullptr;
}

// Runs one phase over ordered_. The live flag is tested just before each call, so a component
// disabled earlier in the same walk is skipped. With startedOnly, components that RunStart has not
// reached yet are left out.
template <class F>
void Scene::ForEachLive(bool startedOnly, F&& call) {
  ++walking_;
  for (size_t i = 0; i < ordered_.size(); ++i) {
    Component& c = *ordered_[i];
    if (!c.live_ || (startedOnly && !c.started_)) continue;
    Guarded([&] { call(c); });
  }
  --walking_;
  // Does nothing inside an outer walk, whose count is still above zero; the outermost one merges.
  MergeAdded();
}

void Scene::RunFixedUpdate() {
  ForEachLive(true, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunStart() {
  ForEachLive(false, [](Component& c) {
    if (c.started_) return;
    // Set before the call, so a Start that throws is not tried again in the next frame.
    c.started_ = true;
    c.Start();
  });
}

void Scene::RunUpdate() {
  ForEachLive(true, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
  ForEachLive(true, [](Component& c) { c.LateUpdate(); });
}

void Scene::NotifyFocus(bool hasFocus) {
  // Unlike the update phases, this also reaches live components that have not started.
  ForEachLive(false, [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Scene::NotifyPause(bool paused) {
  ForEachLive(false, [paused](Component& c) { c.OnApplicationPause(paused); });
}

bool Scene::DeliverNativeMessage(std::string_view objectName, std::string_view method, const std::string& text) {
  SceneObject* target = Find(objectName);
  if (target == nullptr) return false;
  ObjectRef<SceneObject> ref(target);
  bool handled = false;
  // Counts as a walk, so a handler that leads to ProcessDestroyed deletes nothing while this loop
  // is on the components.
  ++walking_;
  for (size_t i = 0; ref && i < target->components_.size(); ++i) {
    Component& c = *target->components_[i];
    if (c.destroyPending_) continue;
    // A handler that raised has still taken the message: only a component that declines it
    // leaves it unreceived.
    bool took = true;
    Guarded([&] { took = c.OnNativeMessage(method, text); });
    handled = handled || took;
  }
  --walking_;
  MergeAdded();
  return handled;
}

void Scene::StopOwnedWork(Component& component) {
  tasks_.StopOwnedBy(component.id());
  delayedCalls_.Cancel(component.id(), {});
}

// Runs OnDisable and OnDestroy while the component is still whole and on its object, then deletes
// it. One that never awoke gets no OnDestroy.
void Scene::DestroyComponentNow(Component& c) {
  if (c.live_) {
    c.live_ = false;
    Guarded([&] { c.OnDisable(); });
  }
  if (c.awoken_ && !c.destroyCalled_) {
    c.destroyCalled_ = true;
    Guarded([&] { c.OnDestroy(); });
  }
  // Comes after the callbacks, so that work they start for this component is stopped too.
  StopOwnedWork(c);
  Unregister(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);  // deletes the component
}

void Scene::DestroyObjectNow(SceneObject& object) {
  // Disable every component of the subtree, then destroy them, so the callbacks still see the
  // whole subtree while it goes. A callback may add objects or components to the dying
  // subtree; further passes give those their callbacks too.
  std::vector<SceneObject*> subtree;
  for (int pass = 0; pass < 8; ++pass) {
    subtree.clear();
    CollectSubtree(object, subtree);
    bool calledAny = false;
    for (SceneObject* o : subtree) {
      // Marked again in each pass to take in new arrivals; Destroy returns at once for anything
      // marked.
      o->destroyPending_ = true;
      for (auto& c : o->components_) c->destroyPending_ = true;
    }
    for (SceneObject* o : subtree) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.live_) {
          c.live_ = false;
          calledAny = true;
          Guarded([&] { c.OnDisable(); });
        }
      }
    }
    for (SceneObject* o : subtree) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.awoken_ && !c.destroyCalled_) {
          c.destroyCalled_ = true;
          calledAny = true;
          Guarded([&] { c.OnDestroy(); });
        }
      }
    }
    // If the callbacks add nothing, the first pass makes all the calls, and the second finds none
    // left and stops.
    if (!calledAny) break;
  }
  // Collected again because, when all eight passes made calls, the last may have added objects
  // that must go as well.
  subtree.clear();
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      StopOwnedWork(*c);
      Unregister(*c);
    }
  }
  // Only the top needs detaching: the links below it join objects that are deleted together.
  DetachFromParent(object);
  std::unordered_set<SceneObject*> gone(subtree.begin(), subtree.end());
  std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& p) { return gone.contains(p.get()); });
}

void Scene::ProcessDestroyed() {
  // Deleting now would pull components out from under the running loop, so the queues wait for a
  // later call.
  if (walking_ > 0) return;
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Moved out first because callbacks may queue more while this batch is handled; the outer loop
    // picks those up.
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (ObjectId id : components) {
      // A component whose object is itself marked is left to DestroyObjectNow, which disables the
      // whole subtree before it destroys any of it.
      if (auto* c = static_cast<Component*>(ObjectDB::Get(id)); c != nullptr && !c->owner_->destroyPending_) {
        DestroyComponentNow(*c);
      }
    }
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (ObjectId id : objects) {
      if (auto* o = static_cast<SceneObject*>(ObjectDB::Get(id))) DestroyObjectNow(*o);
    }
  }
}

}  // namespace engine
