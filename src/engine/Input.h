#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// The pointer state of the current frame. Positions are in pixels from the bottom-left corner
// of the screen. "Down" and "up" hold for the one frame in which the change happened.
// Filled from the platform's events at the start of each frame, or by tests.
class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

  Vector2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton(int button) const { return Flag(held_, button); }
  bool GetMouseButtonDown(int button) const { return Flag(down_, button); }
  bool GetMouseButtonUp(int button) const { return Flag(up_, button); }
  Vector2 mouseScrollDelta() const { return scroll_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  // The first finger on the screen also acts as mouse button 0 at its position, so code that
  // reads the mouse works on a touch screen. True by default.
  bool simulateMouseWithTouches() const { return simulateMouse_; }
  void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }
  // The mouse state comes from a finger, not from a mouse.
  bool mouseFromTouch() const { return mouseFromTouch_; }
  bool anyKeyOrButton() const;

  // Start of a frame: clears the one-frame flags and settles last frame's touches.
  void BeginFrame();

  // Feeding, from the platform layer or a test.
  void MoveMouse(Vector2 position) {
    mousePosition_ = position;
    mouseFromTouch_ = false;
  }
  void PressMouse(int button);
  void ReleaseMouse(int button);
  void Scroll(Vector2 delta) { scroll_ = scroll_ + delta; }
  void BeginTouch(int fingerId, Vector2 position);
  void MoveTouch(int fingerId, Vector2 position);
  void EndTouch(int fingerId, bool canceled = false);

 private:
  using ButtonFlags = std::array<bool, kMouseButtons>;
  static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
  // A button's flag; false for a number that names no button.
  static bool Flag(const ButtonFlags& flags, int button) {
    return Valid(button) && flags[static_cast<size_t>(button)];
  }
  Touch* FindTouch(int fingerId);

  Vector2 mousePosition_;
  ButtonFlags held_{};
  ButtonFlags down_{};
  ButtonFlags up_{};
  Vector2 scroll_;
  std::vector<Touch> touches_;
  bool multiTouch_ = true;
  bool simulateMouse_ = true;
  bool mouseFromTouch_ = false;
  int mouseFinger_ = -1;  // the finger acting as the mouse, or -1
};

}  // namespace engine
