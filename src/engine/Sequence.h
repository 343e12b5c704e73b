#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace engine {

class Tweens;

// Tweens and calls placed on one time line and run as one tween. A tween placed in a
// sequence is run by it alone (endless loops run once there).
class Sequence : public Tween {
 public:
  explicit Sequence(Tweens& runner);

  // At the end of what is placed so far.
  Sequence& Append(std::shared_ptr<Tween> tween);
  // Together with the tween appended or inserted last.
  Sequence& Join(std::shared_ptr<Tween> tween);
  Sequence& Insert(float at, std::shared_ptr<Tween> tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> call);
  Sequence& InsertCallback(float at, std::function<void()> call);

 protected:
  void Show(float local) override;

 private:
  struct Placed {
    float at;
    std::shared_ptr<Tween> tween;
    std::function<void()> call;
  };
  void Place(float at, std::shared_ptr<Tween> tween);

  Tweens& runner_;
  std::vector<Placed> placed_;
  float lastStart_ = 0;
  float shown_ = -1;
};

}  // namespace engine
