#include "engine/Engine.h"

#include <filesystem>
#include <stdexcept>

#include "engine/ScriptReset.h"

namespace engine {

std::atomic<Engine*> Engine::current_ = nullptr;

Engine::Engine(EngineOptions options)
    : previous_(current_.load()),
      log_(options.echoLog),
      paths_(options.dataPath.empty() ? Paths::DefaultDataPath() : options.dataPath,
             options.packagePath.empty() ? Paths::DefaultPackagePath() : options.packagePath,
             application_.platform()),
      packageFiles_(paths_.streamingAssetsPath()),
      resources_(packageFiles_),
      webRequests_(threadPool_),
      mainQueue_(log_),
      nativeMessages_(log_),
      tasks_(time_, log_),
      delayedCalls_(time_, log_),
      graphics_(screen_, log_),
      tweens_(log_),
      scene_(log_, tasks_, delayedCalls_),
      loop_(*this) {
  if (options.seed) random_.Seed(*options.seed);
  // The data area always exists: everything the program writes goes below it.
  std::error_code ec;
  std::filesystem::create_directories(paths_.persistentDataPath(), ec);
  current_ = this;
}

Engine::~Engine() {
  // Components see their destroy callbacks while this engine is still the current one, and
  // no pool job or thread of its own outlives the members it may post to. What the scripts
  // kept in statics goes with the run.
  scene_.DestroyAll();
  threadPool_.Shutdown();
  threads_.JoinAll();
  ScriptReset::Run();
  // Subsystem state may hold engine objects (loaded assets): gone while this is current.
  subsystems_.Clear();
  current_ = previous_;
}

Engine* Engine::TryCurrent() { return current_.load(); }

Engine& Engine::Current() {
  Engine* e = current_.load();
  if (e == nullptr) throw std::logic_error("no engine is running");
  return *e;
}

}  // namespace engine
