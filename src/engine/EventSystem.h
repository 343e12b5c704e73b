#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/PointerEventData.h"

namespace engine {

class Input;
class Time;

// Turns the mouse and the touches into pointer events for the user interface, once a frame in
// its update. Every live raycaster is asked what lies under each pointer; the nearest thing is
// what the pointer is over. Then, for the mouse's three buttons (or each finger):
//   - enter and exit go to every object between the old and the new object under the pointer
//     and their nearest common parent;
//   - a press goes to the nearest object up from the one under the pointer that has a down
//     handler (or, without one, a click handler): that object has the press. The nearest
//     with a drag handler may take a drag;
//   - moving `pixelDragThreshold` pixels from the press begins the drag; a press taken by
//     another object then gets its up and no click;
//   - the release sends up to the pressed object, then a click when the pointer is still over
//     it (and no drag began), else a drop where a drag ended, then the drag's end;
//   - the wheel scrolls the nearest scroll handler under the mouse.
// A finger lifted leaves what it was over. While there are touches the mouse is not read, nor
// when its state only mirrors a finger. Only the current event system (the one enabled last)
// does this.
class EventSystem : public Component {
 public:
  static constexpr int kMouseLeft = -1;
  static constexpr int kMouseRight = -2;
  static constexpr int kMouseMiddle = -3;

  EventSystem();

  // The run's current event system, or null.
  static EventSystem* current();

  int pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels; }

  // What lies under the pointer of `data`, nearest first, from every live raycaster.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  // Whether the pointer (a finger's id, or a mouse pointer) was over an object of the user
  // interface when the event system last looked.
  bool IsPointerOverGameObject(int pointerId = kMouseLeft) const;
  // The followed pointer of that id, or null.
  const PointerEventData* pointer(int pointerId) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  PointerEventData& Pointer(int id, bool& created);
  void ProcessMouse();
  void ProcessTouches();
  void Press(PointerEventData& d);
  void Release(PointerEventData& d);
  void ProcessMove(PointerEventData& d);
  void ProcessDrag(PointerEventData& d);
  void HandlePointerExitAndEnter(PointerEventData& d, SceneObject* target);
  void Raycast(PointerEventData& d);

  Input& input_;
  Time& time_;
  int dragThreshold_ = 10;
  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
  std::vector<RaycastResult> scratch_;
};

}  // namespace engine
