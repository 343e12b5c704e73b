/*
 * Places tweens and calls on one time line and replays them as the sequence's own local time
 * moves. The adding methods work out a start time and store an entry, and duration_ grows to cover
 * the latest end. Show compares the new time with the one it showed last to decide which calls
 * were passed and which tweens to move.
 */
#include "engine/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Tweens.h"

namespace engine {

Sequence::Sequence(Tweens& runner) : Tween(0, {}, {}), runner_(runner) { SetEase(Ease::Linear); }

void Sequence::Place(float at, std::shared_ptr<Tween> tween) {
  if (!tween) throw std::invalid_argument("a sequence takes a tween, not nil");
  if (tween.get() == this) throw std::invalid_argument("a sequence cannot hold itself");
  runner_.Adopt(*tween);
  // An infinite length would make duration_ infinite too, and Append would then have no finite end
  // to place the next tween at.
  if (std::isinf(tween->fullDuration())) tween->SetLoops(1, LoopType::Restart);
  const float end = at + tween->fullDuration();
  duration_ = std::max(duration_, end);
  // Only placed tweens move this mark. A Join after an interval or a call still starts with the
  // last tween: after a 2 second tween appended at 3, Join places at 3 while Append places at 5.
  lastStart_ = at;
  placed_.push_back({at, std::move(tween), {}});
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
  Place(duration_, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
  Place(lastStart_, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float at, std::shared_ptr<Tween> tween) {
  Place(at < 0 ? 0 : at, std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  duration_ += seconds > 0 ? seconds : 0;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) { return InsertCallback(duration_, std::move(call)); }

Sequence& Sequence::InsertCallback(float at, std::function<void()> call) {
  placed_.push_back({at < 0 ? 0 : at, nullptr, std::move(call)});
  duration_ = std::max(duration_, at);
  return *this;
}

void Sequence::Show(float local) {
  // Going forward, each placed tween is moved to its own time; calls run when passed.
  const float from = shown_;
  shown_ = local;
  for (const Placed& p : placed_) {
    if (p.call) {
      // The lower bound is open, so a call at 1.0 runs on the step from 0.9 to 1.0 and not again
      // on the step from 1.0. shown_ begins at -1, which lets a call at 0 run on the first step.
      if (from < p.at && p.at <= local) p.call();
      continue;
    }
    // A tween whose start has not been reached is left alone, unless this step moved back over
    // that start. It then gets one negative time.
    if (local >= p.at || (from > p.at && local < p.at)) p.tween->Goto(local - p.at);
  }
}

}  // namespace engine
