#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DelayedCalls.h"
#include "engine/Log.h"
#include "engine/ObjectId.h"
#include "engine/SceneObject.h"
#include "engine/TaskScheduler.h"

namespace engine {

// Owns every scene object and runs the component callbacks for the loop. Destroy takes
// effect when the loop finishes the current step (ProcessDestroyed), never in the middle of
// walking the components.
class Scene {
 public:
  Scene(Log& log, TaskScheduler& tasks, DelayedCalls& delayedCalls);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject& CreateObject(std::string name = "SceneObject", SceneObject* parent = nullptr);
  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  // Active objects only. A name with "/" is a path of names from a root object.
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // Loop phases.
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);
  // The first active object of that name receives it on each of its components.
  bool DeliverNativeMessage(std::string_view objectName, std::string_view method, const std::string& text);
  void ProcessDestroyed();
  // Destroys every object the ordinary way (disable, then destroy callbacks).
  void DestroyAll();

  Log& log() const { return log_; }
  TaskScheduler& tasks() const { return tasks_; }
  DelayedCalls& delayedCalls() const { return delayedCalls_; }

 private:
  friend class SceneObject;
  friend class Component;

  void Register(Component& component);
  void Unregister(Component& component);
  void MergeAdded();
  void RefreshTree(SceneObject& root);
  void RefreshComponent(Component& component);
  void AttachToParent(SceneObject& object, SceneObject* parent);
  void DetachFromParent(SceneObject& object);
  template <class F>
  void ForEachLive(bool startedOnly, F&& call);
  template <class F>
  void Guarded(F&& call);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void StopOwnedWork(Component& component);

  Log& log_;
  TaskScheduler& tasks_;
  DelayedCalls& delayedCalls_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> ordered_;  // by (execution order, sequence)
  std::vector<Component*> added_;    // registered while ordered_ is walked
  int walking_ = 0;
  uint64_t nextSequence_ = 1;
  std::vector<ObjectId> pendingObjects_;
  std::vector<ObjectId> pendingComponents_;
};

}  // namespace engine
