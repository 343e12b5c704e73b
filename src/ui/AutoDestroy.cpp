/*
 * Destroys its own scene object through a call delayed by `time` from Start; a clone carries the
 * same delay.
 */
#include "ui/AutoDestroy.h"

#include "engine/SceneObject.h"
#include "engine/Scene.h"

void AutoDestroy::Start() { Invoke("release", time, [this] { release(); }); }

void AutoDestroy::release() { scene().Destroy(&sceneObject()); }

engine::Component* AutoDestroy::CloneInto(engine::SceneObject& target, engine::CloneMap&) const {
  AutoDestroy& copy = target.AddComponent<AutoDestroy>();
  copy.time = time;
  return &copy;
}
