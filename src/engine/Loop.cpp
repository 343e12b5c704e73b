/*
 * Step drives the engine's subsystems through one frame in a fixed order, clearing destroyed
 * objects between stages. RunFrame works out the frame's duration and calls Step, and Pace then
 * sleeps until the frame's time is used up. Pace counts from the start time that Step records, so
 * it belongs after the step.
 */
#include "engine/Loop.h"

#include <thread>

#include "engine/Engine.h"
#include "engine/ErrorReport.h"

namespace engine {

namespace {
// One phase of the frame: what escapes it is logged and the frame goes on.
template <class F>
void Phase(Log& log, F&& phase) {
  // PlatformLost is itself a std::exception, so its handler has to come first, or it would be
  // logged and the frame would go on.
  try {
    phase();
  } catch (const PlatformLost&) {
    throw;
  } catch (const std::exception& e) {
    LogEscapedException(log, e);
  }
}
}  // namespace

void Loop::Step(double unscaledDeltaSeconds) {
  Engine& e = engine_;
  Scene& scene = e.scene();
  Log& log = e.log();
  frameStart_ = std::chrono::steady_clock::now();
  e.time().BeginFrame(unscaledDeltaSeconds);
  Phase(log, [&] { log.DrainQueued(); });

  e.input().BeginFrame();
  if (pump_) Phase(log, pump_);
  e.mainQueue().Drain();
  Phase(log, [&] { e.webRequests().Poll(); });
  scene.ProcessDestroyed();

  while (e.time().BeginFixedStep()) {
    scene.RunFixedUpdate();
    // Clearing here as well keeps an object destroyed in one fixed step out of the next one in the
    // same frame.
    scene.ProcessDestroyed();
  }
  e.time().EndFixedSteps();

  scene.RunStart();
  scene.ProcessDestroyed();
  scene.RunUpdate();
  scene.ProcessDestroyed();
  e.tweens().Update(static_cast<float>(e.time().deltaTime()), static_cast<float>(e.time().unscaledDeltaTime()));
  scene.ProcessDestroyed();
  e.tasks().ResumeUpdate();
  scene.ProcessDestroyed();
  e.delayedCalls().Run();
  scene.ProcessDestroyed();
  scene.RunLateUpdate();
  scene.ProcessDestroyed();
  Phase(log, [&] { e.graphics().RenderFrame(); });
  // A phase of its own, so it still runs when RenderFrame has failed with a logged exception.
  Phase(log, [&] { e.graphics().FinishFrame(); });
  e.tasks().ResumeEndOfFrame();
  scene.ProcessDestroyed();
  Phase(log, [&] { e.nativeMessages().Deliver(scene); });
  scene.ProcessDestroyed();
  if (present_) Phase(log, present_);
}

void Loop::RunFrame(double fixedDelta) {
  auto now = std::chrono::steady_clock::now();
  // The first measured frame has no predecessor and steps by 0.
  double delta = 0;
  if (fixedDelta > 0) {
    delta = fixedDelta;
  } else if (started_) {
    delta = std::chrono::duration<double>(now - lastFrame_).count();
  }
  started_ = true;
  lastFrame_ = now;
  Step(delta);
}

void Loop::Pace() {
  int fps = engine_.screen().targetFrameRate();
  if (fps <= 0) return;
  // At 60 frames per second the deadline is about 16.7 ms after the step began: a frame that took
  // 10 ms sleeps about 6.7 ms, a late one not at all.
  auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
  std::this_thread::sleep_until(frameStart_ + frame);
}

}  // namespace engine
