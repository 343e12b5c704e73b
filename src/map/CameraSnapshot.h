#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"

// What Utils.UpdateCameraTexture forwards to: the battlefield camera's snapshot of a group of
// cameras into a texture. The battlefield camera implements it and registers itself when it
// starts; the registration is never cleared, and a destroyed camera counts as none.
class CameraSnapshot {
 public:
  virtual ~CameraSnapshot() = default;
  virtual void DoCameraTexture(engine::SceneObject& parent, std::shared_ptr<engine::Texture> tex) = 0;

  // The registered camera (process-wide, as the scripts' Utils.bc is), or null.
  static engine::Component* Registered() { return slot().get(); }
  static void Register(engine::Component* camera) { slot() = engine::ObjectRef<engine::Component>(camera); }

 private:
  static engine::ObjectRef<engine::Component>& slot() {
    static engine::ObjectRef<engine::Component> registered;
    return registered;
  }
};
