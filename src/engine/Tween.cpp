/*
 * Runs a value change over time as a position in seconds that includes the delay and all loops.
 * Advance, Complete and Restart only choose a position; Goto turns it into a loop and a time
 * within it, applies the eased value and fires the callbacks. A killed tween ignores them all.
 */
#include "engine/Tween.h"

#include <cmath>
#include <limits>

namespace engine {

Tween::Tween(float duration, std::function<void()> begin, std::function<void(float)> apply)
    : duration_(duration > 0 ? duration : 0), begin_(std::move(begin)), apply_(std::move(apply)) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Zero loops would mean no run at all, so it becomes one; a negative count runs endlessly.
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return *this;
}
Tween& Tween::SetUpdate(bool independentOfTimeScale) {
  independent_ = independentOfTimeScale;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}
Tween& Tween::SetTarget(const void* target, std::function<bool()> alive) {
  target_ = target;
  alive_ = std::move(alive);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
  onStart_ = std::move(f);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
  onUpdate_ = std::move(f);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  onComplete_ = std::move(f);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
  onKill_ = std::move(f);
  return *this;
}

float Tween::fullDuration() const {
  if (loops_ < 0) return std::numeric_limits<float>::infinity();
  return delay_ + duration_ * static_cast<float>(loops_);
}

float Tween::Eased(float local) const {
  // Without a duration the tween is at its end at once, which also avoids dividing by zero.
  if (duration_ <= 0) return 1;
  return Evaluate(ease_, local / duration_);
}

void Tween::Show(float local) {
  if (apply_) apply_(Eased(local));
}

void Tween::Goto(float position) {
  if (killed_) return;
  const float full = fullDuration();
  position_ = position < 0 ? 0 : (position > full ? full : position);
  if (position_ < delay_ && position_ < full) return;  // still waiting
  if (!started_) {
    started_ = true;
    if (begin_) begin_();
    if (onStart_) onStart_();
  }
  const float run = position_ - delay_;
  const bool done = position_ >= full;
  float local = 0;
  int loop = 0;
  if (duration_ <= 0) {
    local = 0;
    loop = loops_ > 0 ? loops_ - 1 : 0;
  } else if (done) {
    // The exact end belongs to the last loop; the division below would put it at the start of one
    // loop too many.
    loop = loops_ - 1;
    local = duration_;
  } else {
    // With a duration of 2, a run of 5 is loop 2 (the third) at local time 1.
    loop = static_cast<int>(std::floor(run / duration_));
    local = run - static_cast<float>(loop) * duration_;
  }
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) local = duration_ - local;
  Show(local);
  if (onUpdate_) onUpdate_();
  if (done && !complete_) {
    complete_ = true;
    if (onComplete_) onComplete_();
  }
}

void Tween::Advance(float seconds) {
  if (!IsPlaying()) return;
  Goto(position_ + seconds);
}

void Tween::Complete() {
  if (killed_ || loops_ < 0) return;
  Goto(fullDuration());
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  // Must come before killed_ is set, since Goto does nothing on a killed tween.
  if (complete) Complete();
  killed_ = true;
  if (onKill_) onKill_();
}

void Tween::Restart() {
  if (killed_) return;
  // Lets onComplete_ fire again; started_ is kept, so begin_ and onStart_ do not repeat.
  complete_ = false;
  playing_ = true;
  Goto(0);
}

}  // namespace engine
