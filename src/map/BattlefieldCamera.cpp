/*
 * Turns the pointer into battlefield events and renders groups of cameras into a texture. Update
 * filters each frame in turn: multi-touch, then the interface, then a ray into the world, and
 * sends at most one mouse event. A snapshot runs apart from that, as a task that waits for the end
 * of the frame and borrows the graphics' active render target. Both depend on this_camera, which
 * CloneInto points at the matching camera of the copy.
 */
#include "map/BattlefieldCamera.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Instantiate.h"

void BattlefieldCamera::Start() {
  CameraInput::Start();
  CameraSnapshot::Register(this);
}

void BattlefieldCamera::Update() {
  if (!SinglePointerFrame("EVENT_BATTLEFIELD_MULTY_TOUCH")) return;
  engine::Engine& e = engine::Engine::Current();
  const engine::Input& input = e.input();
  // Read before the hit tests because a release is reported even over the interface or empty
  // space, where presses and moves are dropped.
  const bool released = input.GetMouseButtonUp(0);
  // Only what can be pressed or is a picture keeps the pointer from the battlefield.
  const auto hits = InterfaceHits();
  const bool overInterface = std::any_of(hits.begin(), hits.end(), [](const engine::RaycastResult& r) {
    const engine::SceneObject* o = r.gameObject.get();
    return o != nullptr && (o->GetComponent<engine::Button>() != nullptr || o->GetComponent<engine::Image>() != nullptr);
  });
  if (overInterface) {
    if (released) Send("EVENT_BATTLEFIELD_MOUSE_UP", {std::monostate{}});
    return;
  }
  engine::Camera* camera = this_camera.get();
  if (camera == nullptr) return;
  const engine::Vector2 pointer = input.mousePosition();
  const auto hit = e.physics().Raycast(camera->ScreenPointToRay({pointer.x, pointer.y, 0}), 1000);
  if (!hit) {
    if (released) Send("EVENT_BATTLEFIELD_MOUSE_UP", {std::monostate{}});
    return;
  }
  // The order decides when several hold at once: a press and release in the same frame sends only
  // the release, and a press is not also sent as a move.
  if (released) {
    Send("EVENT_BATTLEFIELD_MOUSE_UP", {hit->point});
  } else if (input.GetMouseButtonDown(0)) {
    Send("EVENT_BATTLEFIELD_MOUSE_DOWN", {hit->point});
  } else if (DesktopBuild() || input.GetMouseButton(0)) {
    Send("EVENT_BATTLEFIELD_MOUSE_MOVE", {hit->point});
  }
}

void BattlefieldCamera::DoCameraTexture(engine::SceneObject& parent, std::shared_ptr<engine::Texture> tex) {
  engine::Camera* camera = this_camera.get();
  if (camera == nullptr || !camera->isActiveAndEnabled() || !tex) return;
  // The task gets a reference object rather than a plain one, since the parent may be destroyed
  // before the frame ends.
  StartTask(UpdateCameraTexture(engine::ObjectRef<engine::SceneObject>(parent), std::move(tex)));
}

engine::Task BattlefieldCamera::UpdateCameraTexture(engine::ObjectRef<engine::SceneObject> parentRef,
                                                     std::shared_ptr<engine::Texture> tex) {
  co_await engine::EndOfFrame();
  engine::SceneObject* parent = parentRef.get();
  if (parent == nullptr) co_return;
  engine::Graphics& graphics = engine::Engine::Current().graphics();
  parent->SetActive(true);
  const std::shared_ptr<engine::RenderTarget> remembered = graphics.activeRenderTarget();
  // Made for each snapshot and dropped by restore, so its size follows the texture at hand. There
  // is no wait after this point, so two snapshots cannot share it.
  if (!rt) rt = std::make_shared<engine::RenderTarget>(tex->width(), tex->height());
  graphics.SetActiveRenderTarget(rt);
  // Put back what the snapshot changed, whether it got through or a child had no camera.
  std::vector<engine::ObjectRef<engine::Camera>> pointed;
  // Each exit from here on has to call this, or the cameras would keep drawing into the target and
  // the parent would stay active.
  auto restore = [&] {
    for (const auto& c : pointed) {
      if (engine::Camera* cam = c.get()) cam->SetTargetTexture(nullptr);
    }
    graphics.SetActiveRenderTarget(remembered);
    rt.reset();
    parent->SetActive(false);
  };
  for (engine::SceneObject* child : parent->children()) {
    engine::Camera* camera = child->GetComponent<engine::Camera>();
    if (camera == nullptr) {
      restore();
      engine::Engine::Current().log().Error("camera snapshot: " + child->name() + " has no camera");
      co_return;
    }
    camera->SetTargetTexture(rt);
    pointed.emplace_back(camera);
    camera->Render();
  }
  // Reads from the active render target, so it must come before restore puts the remembered one
  // back.
  tex->ReadPixels({0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, 0, 0);
  tex->Apply();
  restore();
}

engine::Component* BattlefieldCamera::CloneInto(engine::SceneObject& target, engine::CloneMap& map) const {
  BattlefieldCamera& copy = target.AddComponent<BattlefieldCamera>();
  engine::Camera* camera = this_camera.get();
  // The lookup is left to the map for later, as the camera's own copy may not exist yet. The
  // lambda holds references, so the copy and the map must outlive it.
  map.Later([&copy, camera, &map] { copy.this_camera = engine::ObjectRef<engine::Camera>(map.Find(camera)); });
  return &copy;
}
