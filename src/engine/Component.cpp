/*
 * Passes a component's tasks and delayed calls to its scene's schedulers, keyed by the component's
 * id. They reach the scene through owner_, so the component must be attached to an object first;
 * its constructor is too early.
 */
#include "engine/Component.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before the component is attached, only the flag is kept.
  if (owner_ != nullptr) scene().RefreshComponent(*this);
}

TaskId Component::StartTask(Task task) { return scene().tasks().Start(std::move(task), id()); }
void Component::StopTask(TaskId id) { scene().tasks().Stop(id); }
void Component::StopAllTasks() { scene().tasks().StopOwnedBy(id()); }

void Component::Invoke(std::string name, double delaySeconds, std::function<void()> call) {
  scene().delayedCalls().Invoke(id(), std::move(name), delaySeconds, std::move(call));
}

void Component::InvokeRepeating(std::string name, double delaySeconds, double rateSeconds,
                                std::function<void()> call) {
  // The same queue serves both kinds of call; a rate of zero or less gives a single call.
  scene().delayedCalls().Invoke(id(), std::move(name), delaySeconds, std::move(call), rateSeconds);
}

void Component::CancelInvoke(std::string_view name) { scene().delayedCalls().Cancel(id(), name); }
bool Component::IsInvoking(std::string_view name) const { return scene().delayedCalls().IsInvoking(id(), name); }

}  // namespace engine
