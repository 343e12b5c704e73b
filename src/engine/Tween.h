#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1 };

// A change of some value over time: after its delay it runs `duration` seconds per loop,
// eased, and calls its setter with the fraction reached. The engine's Tweens run it every
// frame (game time, or real time with SetUpdate(true)) until it completes or is killed.
// Settings return the tween, for chaining.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // `begin` runs once, when the tween starts (it reads the start value); `apply` gets the
  // eased fraction (0 at the start, 1 at the end; beyond for easings that overshoot).
  Tween(float duration, std::function<void()> begin, std::function<void(float)> apply);
  virtual ~Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops < 0: for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(bool independentOfTimeScale);
  Tween& SetAutoKill(bool autoKill);
  // The object the tween changes: killed by Tweens::Kill(target), and quietly when `alive`
  // says the target has gone.
  Tween& SetTarget(const void* target, std::function<bool()> alive = {});
  Tween& OnStart(std::function<void()> f);
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnComplete(std::function<void()> f);
  Tween& OnKill(std::function<void()> f);

  // Stops it for good; with `complete` it first jumps to its end (and completes).
  void Kill(bool complete = false);
  void Complete();
  void Pause() { playing_ = false; }
  void Play() { playing_ = true; }
  void Restart();

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return playing_ && !killed_ && !complete_; }
  bool IsComplete() const { return complete_; }
  float duration() const { return duration_; }
  // Delay and every loop: infinite for endless loops.
  float fullDuration() const;
  float elapsed() const { return position_; }
  const void* target() const { return target_; }
  bool targetGone() const { return alive_ && !alive_(); }
  bool independentUpdate() const { return independent_; }
  bool autoKill() const { return autoKill_; }
  Ease ease() const { return ease_; }

  // Driven by Tweens or by the sequence holding it: moves the tween to `position` seconds
  // from its start (delay included) and applies the value there.
  void Goto(float position);
  void Advance(float seconds);

 protected:
  // The value at `local` seconds into one loop.
  virtual void Show(float local);
  // A sequence's children need no easing of their own: the sequence passes times through.
  float Eased(float local) const;

  float duration_;

 private:
  std::function<void()> begin_;
  std::function<void(float)> apply_;
  std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;
  std::function<bool()> alive_;
  const void* target_ = nullptr;
  Ease ease_ = Ease::OutQuad;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool independent_ = false;
  bool autoKill_ = true;
  bool playing_ = true;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  float position_ = 0;
};

}  // namespace engine
