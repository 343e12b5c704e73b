#pragma once
#include "engine/Camera.h"
#include "engine/ObjectRef.h"
#include "map/CameraInput.h"

// The world map's pointer input, once a frame: presses, releases and moves over the world as
// the point the pointer's ray hits (within 10000 units) and the object there (none for the
// background, tagged "MapBackground"), wheel scrolling, and two-finger frames, as the events
// "EVENT_MAP_MOUSE_DOWN", "EVENT_MAP_MOUSE_UP", "EVENT_MAP_MOUSE_MOVE",
// "EVENT_MAP_MOUSE_SCROLL" and "EVENT_MAP_MULTY_TOUCH". A release over the user interface, or
// where the ray hits nothing, is an UP with nil, nil.
class MapCamera : public CameraInput {
 public:
  void Update() override;
  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  engine::ObjectRef<engine::Camera> mapCamera;
};
