#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// The engine's clocks. Game time moves by the frame's real duration times the time scale;
// fixed steps follow game time in steps of fixedDeltaTime. Inside a fixed step, time() and
// deltaTime() read the fixed-step clock, as fixed-step code expects.
//
// A frame runs at most maximumDeltaTime of fixed steps (and always the first one due); a
// frame that falls further behind, a long one at a high time scale, drops the rest, so the
// catch-up never runs away.
class Time {
 public:
  // What the settable clocks accept; anything else (not a number included) is refused.
  static constexpr double kMaxTimeScale = 100;
  static constexpr double kMinStep = 0.0001;  // seconds, for the fixed step and the maximum delta
  static constexpr double kMaxStep = 10;

  Time();

  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedTime() const { return fixedTime_; }
  double fixedDeltaTime() const { return fixedDeltaTime_; }
  // Each setter throws std::invalid_argument naming the property for a value outside its range.
  void SetFixedDeltaTime(double seconds);  // kMinStep to kMaxStep
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale);  // 0 to kMaxTimeScale
  double maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds);  // kMinStep to kMaxStep
  int64_t frameCount() const { return frameCount_; }
  bool inFixedTimeStep() const { return inFixedStep_; }
  // Real seconds since this clock was made, whatever the frames do.
  double realtimeSinceStartup() const;

  // Driven by the loop.
  void BeginFrame(double unscaledDelta);
  bool BeginFixedStep();  // true while another fixed step is due; advances the fixed clock
  void EndFixedSteps();

 private:
  std::chrono::steady_clock::time_point start_;
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedTime_ = 0;
  double fixedDeltaTime_ = 0.02;
  double fixedThisFrame_ = 0;  // fixed time the current frame's steps have covered
  double timeScale_ = 1;
  double maximumDeltaTime_ = 1.0 / 3.0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
