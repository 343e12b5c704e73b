#include "engine/Time.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Float sums of equal steps drift by far less than this; it keeps a step that is due in
// exact arithmetic from slipping to the next frame.
constexpr double kStepTolerance = 1e-9;
}  // namespace

Time::Time() : start_(std::chrono::steady_clock::now()) {}

void Time::SetFixedDeltaTime(double seconds) {
  if (!(seconds > 0)) throw std::invalid_argument("fixed delta time must be positive");
  fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(double scale) {
  if (!(scale >= 0)) throw std::invalid_argument("time scale must not be negative");
  timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(double seconds) {
  if (!(seconds > 0)) throw std::invalid_argument("maximum delta time must be positive");
  maximumDeltaTime_ = seconds;
}

double Time::realtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Time::BeginFrame(double unscaledDelta) {
  unscaledDelta = std::max(0.0, unscaledDelta);
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
}

bool Time::BeginFixedStep() {
  if (fixedTime_ + fixedDeltaTime_ > time_ + kStepTolerance) {
    inFixedStep_ = false;
    return false;
  }
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

}  // namespace engine
