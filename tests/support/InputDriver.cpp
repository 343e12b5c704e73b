/*
 * Turns calls such as `Click` or `Drag` into changes of the engine's input state, applied from
 * inside the loop. `Frame` queues a change and steps the engine once; the event pump set by the
 * constructor then applies and clears the queue. The other methods are built on it.
 */
#include "support/InputDriver.h"

namespace testing_support {

using engine::Input;
using engine::Vector2;

InputDriver::InputDriver(TestEngine& engine, double frameSeconds) : engine_(engine), frameSeconds_(frameSeconds) {
  engine_->loop().SetEventPump([this] {
    for (auto& change : pending_) change(engine_->input());
    pending_.clear();
  });
}

// The pump captures `this`, so it has to be taken out before the driver goes.
InputDriver::~InputDriver() { engine_->loop().SetEventPump({}); }

void InputDriver::Frame(const std::function<void(Input&)>& change) {
  if (change) pending_.push_back(change);
  engine_.Step(1, frameSeconds_);
}

void InputDriver::Move(Vector2 to) {
  Frame([to](Input& in) { in.MoveMouse(to); });
}

void InputDriver::Press(Vector2 at, int button) {
  Frame([at, button](Input& in) {
    in.MoveMouse(at);
    in.PressMouse(button);
  });
}

void InputDriver::Release(int button) {
  Frame([button](Input& in) { in.ReleaseMouse(button); });
}

void InputDriver::Click(Vector2 at, int button) {
  Press(at, button);
  Release(button);
}

void InputDriver::Drag(Vector2 from, Vector2 to, int steps, int button) {
  Press(from, button);
  // With 5 steps from x 0 to 100 the pointer visits 20, 40, 60, 80 and 100, ending exactly at
  // `to`.
  for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  Release(button);
}

void InputDriver::Wheel(Vector2 at, Vector2 delta) {
  Frame([at, delta](Input& in) {
    in.MoveMouse(at);
    in.Scroll(delta);
  });
}

void InputDriver::TouchDown(int finger, Vector2 at) {
  Frame([finger, at](Input& in) { in.BeginTouch(finger, at); });
}

void InputDriver::TouchMove(int finger, Vector2 to) {
  Frame([finger, to](Input& in) { in.MoveTouch(finger, to); });
}

void InputDriver::TouchUp(int finger) {
  Frame([finger](Input& in) { in.EndTouch(finger); });
}

}  // namespace testing_support
