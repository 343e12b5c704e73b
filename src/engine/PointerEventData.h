#pragma once
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class BaseRaycaster;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One thing under the pointer, as a raycaster found it.
struct RaycastResult {
  ObjectRef<SceneObject> gameObject;
  ObjectRef<BaseRaycaster> module;
  float distance = 0;
  int index = 0;         // its place in the whole result list
  int depth = 0;         // drawing order within its canvas: higher is nearer the viewer
  int sortingOrder = 0;  // its canvas's
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

// One pointer (a mouse button, a finger) as the event system follows it from frame to frame,
// and what its handlers are told. Positions are screen pixels from the bottom-left corner.
class PointerEventData {
 public:
  int pointerId = 0;  // a finger's id; -1, -2, -3 the mouse's left, right and middle button
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;  // since the last frame
  Vector2 pressPosition;
  Vector2 scrollDelta;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  ObjectRef<SceneObject> pointerEnter;     // under the pointer, with an enter handler or not
  ObjectRef<SceneObject> pointerPress;     // took the press (a down or click handler)
  ObjectRef<SceneObject> rawPointerPress;  // was under the pointer at the press
  ObjectRef<SceneObject> lastPress;
  ObjectRef<SceneObject> pointerDrag;      // takes the drag
  std::vector<ObjectRef<SceneObject>> hovered;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;  // unscaled time of the last press

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
  SceneObject* enterObject() const { return pointerCurrentRaycast.gameObject.get(); }
};

}  // namespace engine
