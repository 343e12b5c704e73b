#pragma once
#include <memory>

#include "engine/Camera.h"
#include "engine/ObjectRef.h"
#include "engine/RenderTarget.h"
#include "engine/Task.h"
#include "engine/Texture.h"
#include "map/CameraInput.h"
#include "map/CameraSnapshot.h"

// The battlefield's pointer input, once a frame, as the map's but with the hit point only
// (within 1000 units), no scroll, and only buttons and images of the user interface keeping
// the pointer from the world: "EVENT_BATTLEFIELD_MOUSE_DOWN", "..._UP" (nil when over the
// interface or nothing is hit), "..._MOVE" and "EVENT_BATTLEFIELD_MULTY_TOUCH".
//
// The camera snapshot (DoCameraTexture): at the end of the frame, every camera on a child of
// `parent`, in child order, draws into one render target of the texture's size, which is then
// copied into the texture. It registers itself as the battlefield camera Utils forwards to.
class BattlefieldCamera : public CameraInput, public CameraSnapshot {
 public:
  void Start() override;
  void Update() override;
  // Only while `this_camera` is active and enabled; otherwise nothing happens.
  void DoCameraTexture(engine::SceneObject& parent, std::shared_ptr<engine::Texture> tex) override;
  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  engine::ObjectRef<engine::Camera> this_camera;
  std::shared_ptr<engine::RenderTarget> rt;

 private:
  engine::Task UpdateCameraTexture(engine::ObjectRef<engine::SceneObject> parent, std::shared_ptr<engine::Texture> tex);
};
