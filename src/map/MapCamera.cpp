/*
 * Turns one frame's pointer state into map events. Stages run in order and may end the frame
 * early: the single-pointer gate, the interface test, then the ray into the world.
 */
#include "map/MapCamera.h"

#include "engine/Engine.h"
#include "engine/Instantiate.h"
#include "map/GraphicsTools.h"

void MapCamera::Update() {
  if (!SinglePointerFrame("EVENT_MAP_MULTY_TOUCH")) return;
  engine::Engine& e = engine::Engine::Current();
  const engine::Input& input = e.input();
  const bool released = input.GetMouseButtonUp(0);
  const engine::Vector2 pointer = input.mousePosition();
  // A release still goes out here, so a press begun on the map gets its end.
  if (!InterfaceHits().empty()) {
    if (released) Send("EVENT_MAP_MOUSE_UP", {std::monostate{}, std::monostate{}});
    return;
  }
  engine::Camera* camera = mapCamera.get();
  if (camera == nullptr) return;
  const engine::Vector3 screen{pointer.x, pointer.y, 0};
  engine::SceneObject* object = GraphicsTools::GetScreenPointObject(*camera, screen);
  // The object above is null for a miss and for the background alike; this second ray tells them
  // apart and supplies the point.
  const auto hit = e.physics().Raycast(camera->ScreenPointToRay(screen), 10000);
  if (!hit) {
    if (released) Send("EVENT_MAP_MOUSE_UP", {std::monostate{}, std::monostate{}});
    return;
  }
  const engine::EventChannel::Arg where = hit->point;
  engine::EventChannel::Arg what;  // nil unless an object was hit
  if (object != nullptr) what = engine::ObjectRef<engine::SceneObject>(object);
  // At most one of the three goes out per frame, a release winning over a press.
  if (released) {
    Send("EVENT_MAP_MOUSE_UP", {where, what});
  } else if (input.GetMouseButtonDown(0)) {
    Send("EVENT_MAP_MOUSE_DOWN", {where, what});
  } else if (DesktopBuild() || input.GetMouseButton(0)) {
    Send("EVENT_MAP_MOUSE_MOVE", {where, what});
  }
  if (!input.GetMouseButton(0) && input.mouseScrollDelta() != engine::Vector2{}) {
    Send("EVENT_MAP_MOUSE_SCROLL", {input.mouseScrollDelta()});
  }
}

engine::Component* MapCamera::CloneInto(engine::SceneObject& target, engine::CloneMap& map) const {
  MapCamera& copy = target.AddComponent<MapCamera>();
  engine::Camera* camera = mapCamera.get();
  // The lookup waits because the camera's copy may not be in the map yet. The callback refers to
  // `copy` and `map`, so both must outlive it.
  map.Later([&copy, camera, &map] { copy.mapCamera = engine::ObjectRef<engine::Camera>(map.Find(camera)); });
  return &copy;
}
