#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/TaskScheduler.h"

namespace engine {

class CloneMap;
class SceneObject;
class Scene;

// A behaviour attached to a scene object. The loop calls the callbacks below on live
// components (awake, enabled, on an active object) in execution order, lowest first; within
// one order, in the order the components were added. Start comes once, before the first
// update. An error escaping a callback is logged as Exception and the frame goes on.
class Component : public Object {
 public:
  explicit Component(int executionOrder = 0) : executionOrder_(executionOrder) {}
  ~Component() override = default;

  SceneObject& sceneObject() const { return *owner_; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Awake, enabled and on an object active in the hierarchy: receives the callbacks.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }
  int executionOrder() const { return executionOrder_; }
  uint64_t sequence() const { return sequence_; }

  // Resumable tasks and delayed calls belong to this component and end with it.
  TaskId StartTask(Task task);
  void StopTask(TaskId id);
  void StopAllTasks();
  void Invoke(std::string name, double delaySeconds, std::function<void()> call);
  void InvokeRepeating(std::string name, double delaySeconds, double rateSeconds, std::function<void()> call);
  void CancelInvoke(std::string_view name = {});
  bool IsInvoking(std::string_view name = {}) const;

  // False for components that never use the per-frame callbacks (transforms): the loop then
  // does not walk them.
  virtual bool HasFrameCallbacks() const { return true; }

  // A copy of this component added to `target`, an object of a copy being made (Instantiate),
  // or null for a kind of component that is not copied. References to objects of the copied
  // tree are looked up in `map`, once every object and component of the copy exists.
  virtual Component* CloneInto(SceneObject& /*target*/, CloneMap& /*map*/) const { return nullptr; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // A native message addressed to this component's object by method name; true when handled.
  virtual bool OnNativeMessage(std::string_view /*method*/, const std::string& /*text*/) { return false; }

 private:
  friend class SceneObject;
  friend class Scene;

  SceneObject* owner_ = nullptr;
  int executionOrder_;
  uint64_t sequence_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool destroyCalled_ = false;
};

}  // namespace engine
