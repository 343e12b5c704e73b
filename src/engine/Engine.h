#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/DelayedCalls.h"
#include "engine/EventChannel.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/MainQueue.h"
#include "engine/NamedThreads.h"
#include "engine/NativeMessages.h"
#include "engine/ObjectRef.h"
#include "engine/PackageFiles.h"
#include "engine/Physics.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Subsystems.h"
#include "engine/TaskScheduler.h"
#include "engine/Templates.h"
#include "engine/ThreadPool.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/WebRequestClient.h"

namespace engine {

struct EngineOptions {
  std::string dataPath;     // empty: SDL's per-user folder
  std::string packagePath;  // empty: "package" beside the executable
  bool echoLog = true;
  std::optional<uint64_t> seed;
};

// Everything the engine is, for one run: the clocks, the scene, the loop and the services
// around them. The one that exists is the current engine; components and singletons reach it
// through Current(). Members are declared so that the scene goes first at destruction, while
// everything its components' destroy callbacks may use is still there.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  Log& log() { return log_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  Application& application() { return application_; }
  Graphics& graphics() { return graphics_; }
  Physics& physics() { return physics_; }
  Tweens& tweens() { return tweens_; }
  Templates& templates() { return templates_; }
  const Paths& paths() const { return paths_; }
  const PackageFiles& packageFiles() const { return packageFiles_; }
  Resources& resources() { return resources_; }
  ThreadPool& threadPool() { return threadPool_; }
  NamedThreads& threads() { return threads_; }
  EventChannel& events() { return events_; }
  MainQueue& mainQueue() { return mainQueue_; }
  WebRequestClient& webRequests() { return webRequests_; }
  NativeMessages& nativeMessages() { return nativeMessages_; }
  TaskScheduler& tasks() { return tasks_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  // State of the game's subsystems for this run; it outlives the scene.
  Subsystems& subsystems() { return subsystems_; }
  Scene& scene() { return scene_; }
  Loop& loop() { return loop_; }

 private:
  static std::atomic<Engine*> current_;
  Engine* previous_;

  Log log_;
  Time time_;
  Random random_;
  Input input_;
  Screen screen_;
  Application application_;
  Paths paths_;
  PackageFiles packageFiles_;
  Resources resources_;
  ThreadPool threadPool_;
  NamedThreads threads_;
  EventChannel events_;
  WebRequestClient webRequests_;
  MainQueue mainQueue_;
  NativeMessages nativeMessages_;
  TaskScheduler tasks_;
  DelayedCalls delayedCalls_;
  Subsystems subsystems_;
  Graphics graphics_;
  Physics physics_;
  Tweens tweens_;
  Templates templates_;
  Scene scene_;
  Loop loop_;
};

}  // namespace engine
