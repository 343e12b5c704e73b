#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace engine {

namespace {
// Float sums of equal steps drift by far less than this; it keeps a step that is due in
// exact arithmetic from slipping to the next frame.
constexpr double kStepTolerance = 1e-9;

void CheckRange(const char* property, double value, double low, double high, const char* unit) {
  if (!(value >= low && value <= high)) {  // false for not a number too
    throw std::invalid_argument(fmt::format("{} must be from {} to {}{}, not {}", property, low, high, unit, value));
  }
}
}  // namespace

Time::Time() : start_(std::chrono::steady_clock::now()) {}

void Time::SetFixedDeltaTime(double seconds) {
  CheckRange("fixedDeltaTime", seconds, kMinStep, kMaxStep, " seconds");
  fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(double scale) {
  CheckRange("timeScale", scale, 0, kMaxTimeScale, "");
  timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(double seconds) {
  CheckRange("maximumDeltaTime", seconds, kMinStep, kMaxStep, " seconds");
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
  const bool due = fixedTime_ + fixedDeltaTime_ <= time_ + kStepTolerance;
  const bool roomLeft = fixedThisFrame_ == 0 || fixedThisFrame_ + fixedDeltaTime_ <= maximumDeltaTime_ + kStepTolerance;
  if (!due || !roomLeft) {
    inFixedStep_ = false;
    return false;
  }
  fixedTime_ += fixedDeltaTime_;
  fixedThisFrame_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

void Time::EndFixedSteps() {
  inFixedStep_ = false;
  fixedThisFrame_ = 0;
  // The steps the cap left undone are dropped: the fixed clock moves on by whole steps, to
  // less than one step behind game time.
  const double behind = std::floor((time_ - fixedTime_ + kStepTolerance) / fixedDeltaTime_);
  if (behind > 0) fixedTime_ += behind * fixedDeltaTime_;
}

}  // namespace engine
