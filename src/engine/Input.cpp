/*
 * Holds the mouse and touch state that event calls build up during a frame. BeginFrame has to run
 * before a frame's events are fed, since it wipes the down and up flags they set. One finger can
 * drive mouse button 0: BeginTouch claims it, MoveTouch moves the pointer and EndTouch lets go.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::anyKeyOrButton() const {
  return std::ranges::any_of(held_, [](bool b) { return b; }) || !touches_.empty();
}

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  scroll_ = {};
  // An ended touch stays listed for the frame it ended in and goes here.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::PressMouse(int button) {
  if (!Valid(button)) return;
  // A press of button 0 while a finger acts as the mouse still counts as coming from touch.
  if (button != 0 || mouseFinger_ < 0) mouseFromTouch_ = false;
  const auto b = static_cast<size_t>(button);
  // A repeated press of a held button gives no second "down".
  if (held_[b]) return;
  held_[b] = true;
  down_[b] = true;
}

void Input::ReleaseMouse(int button) {
  if (!Valid(button)) return;
  const auto b = static_cast<size_t>(button);
  if (!held_[b]) return;
  held_[b] = false;
  up_[b] = true;
}

Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void Input::BeginTouch(int fingerId, Vector2 position) {
  if (!multiTouch_ && !touches_.empty() && FindTouch(fingerId) == nullptr) return;
  // A finger number still listed starts over as a further tap.
  if (Touch* t = FindTouch(fingerId)) {
    *t = Touch{fingerId, position, {}, TouchPhase::Began, t->tapCount + 1};
  } else {
    touches_.push_back(Touch{fingerId, position, {}, TouchPhase::Began, 1});
  }
  if (simulateMouse_ && mouseFinger_ < 0 && !held_[0]) {
    mouseFinger_ = fingerId;
    mousePosition_ = position;
    held_[0] = down_[0] = true;
    mouseFromTouch_ = true;
  }
}

void Input::MoveTouch(int fingerId, Vector2 position) {
  Touch* t = FindTouch(fingerId);
  if (t == nullptr) return;
  // Several moves in one frame add up: 3 and then 4 give a delta of 7.
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  // A new touch keeps Began for its whole first frame, even if it moves.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  if (fingerId == mouseFinger_) mousePosition_ = position;
}

void Input::EndTouch(int fingerId, bool canceled) {
  if (Touch* t = FindTouch(fingerId)) t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  if (fingerId == mouseFinger_) {
    mouseFinger_ = -1;
    if (held_[0]) {
      held_[0] = false;
      up_[0] = true;
    }
  }
}

}  // namespace engine
