#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// The engine's clocks. Game time moves by the frame's real duration times the time scale;
// fixed steps follow game time in steps of fixedDeltaTime. Inside a fixed step, time() and
// deltaTime() read the fixed-step clock, as fixed-step code expects.
class Time {
 public:
  Time();

  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedTime() const { return fixedTime_; }
  double fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(double seconds);
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale);
  double maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds);
  int64_t frameCount() const { return frameCount_; }
  bool inFixedTimeStep() const { return inFixedStep_; }
  // Real seconds since this clock was made, whatever the frames do.
  double realtimeSinceStartup() const;

  // Driven by the loop.
  void BeginFrame(double unscaledDelta);
  bool BeginFixedStep();  // true while another fixed step is due; advances the fixed clock
  void EndFixedSteps() { inFixedStep_ = false; }

 private:
  std::chrono::steady_clock::time_point start_;
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedTime_ = 0;
  double fixedDeltaTime_ = 0.02;
  double timeScale_ = 1;
  double maximumDeltaTime_ = 1.0 / 3.0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
