#pragma once
#include <chrono>
#include <functional>
#include <stdexcept>

namespace engine {

class Engine;

// Thrown by a platform hook when the platform itself is gone (no renderer can be made any
// more, the display has closed): the one failure a frame does not survive. The program ends
// with a message saying so.
class PlatformLost : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The frame loop. One Step is one frame:
//   platform events -> main-thread queue -> web requests -> fixed steps (on game time) -> start of new
//   components -> update -> tweens -> tasks -> delayed calls -> late update (by execution order) ->
//   render (every camera, then the screen overlays; screenshots) -> end-of-frame tasks -> native messages -> present.
// Destruction requested during a phase takes effect when that phase ends. Tests call Step
// with a chosen duration; the program calls RunFrame, which measures real time.
// A frame never ends early: an exception from a phase or a platform hook is logged as an
// Exception and the frame goes on with its next phase. Only PlatformLost leaves Step.
class Loop {
 public:
  explicit Loop(Engine& engine) : engine_(engine) {}

  void Step(double unscaledDeltaSeconds);
  // Steps with the real time since the previous frame (or `fixedDelta` when positive).
  void RunFrame(double fixedDelta = 0);
  // Sleeps what is left of the frame for the screen's target frame rate.
  void Pace();

  // Platform hooks: the event pump runs first in a frame, present last.
  void SetEventPump(std::function<void()> pump) { pump_ = std::move(pump); }
  void SetPresenter(std::function<void()> present) { present_ = std::move(present); }

 private:
  Engine& engine_;
  std::function<void()> pump_;
  std::function<void()> present_;
  bool started_ = false;
  std::chrono::steady_clock::time_point lastFrame_;
  std::chrono::steady_clock::time_point frameStart_;
};

}  // namespace engine
