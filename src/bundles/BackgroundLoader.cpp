/*
 * Gives each item of work a thread and brings its outcome back to the main thread through maps
 * shared under a lock. StartLoad files the work and its callback under a time key and starts Load;
 * Load starts the thread, then looks once per frame whether the key has left the task map. The
 * thread side, RunInBackground, touches just the shared items and not the component, so it can
 * finish after the component is gone. The key doubles as the start time from which the elapsed
 * time is logged.
 */
#include "bundles/BackgroundLoader.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/ObjectRef.h"
#include "engine/TracedError.h"

namespace {
// 100 ns intervals from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochFileTime = 116444736000000000;

int64_t FileTime() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochFileTime + std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(since).count();
}
}  // namespace

BackgroundLoader& BackgroundLoader::Instance() {
  static engine::ObjectRef<BackgroundLoader> instance;
  if (BackgroundLoader* loader = instance.get(); loader != nullptr && !loader->sceneObject().destroyPending()) {
    return *loader;
  }
  engine::SceneObject& object = engine::Engine::Current().scene().CreateObject("BackgroundLoader");
  BackgroundLoader& loader = object.AddComponent<BackgroundLoader>();
  instance = engine::ObjectRef<BackgroundLoader>(loader);
  return loader;
}

std::string BackgroundLoader::FileTimeNow() { return std::to_string(FileTime()); }

bool BackgroundLoader::StartLoad(Work work, Callback cb) {
  const std::string key = FileTimeNow();
  {
    std::lock_guard hold(items_->lock);
    if (!items_->tasks.emplace(key, std::move(work)).second || items_->outcomes.count(key) != 0) return false;
  }
  tasks_cb[key] = std::move(cb);
  StartTask(Load(key));
  return true;
}

// The wrapped callback drops the error, so cb runs after failed work just as after normal work;
// the failure shows in the log alone.
bool BackgroundLoader::StartLoad(std::function<void()> work, std::function<void(const std::string& key)> cb) {
  return StartLoad(
      [work = std::move(work)]() -> Value {
        if (work) work();
        return {};
      },
      [cb = std::move(cb)](const std::string& key, const Value&, const std::string&) {
        if (cb) cb(key);
      });
}

void BackgroundLoader::RunInBackground(const std::shared_ptr<Items>& items, const std::string& key) {
  Work work;
  {
    // The work is moved out so that it runs without the lock; its emptied entry stays in tasks and
    // marks the key as unfinished.
    std::lock_guard hold(items->lock);
    auto it = items->tasks.find(key);
    if (it == items->tasks.end()) return;
    work = std::move(it->second);
  }
  Outcome outcome;
  try {
    if (work) outcome.result = work();
  } catch (const engine::TracedError& e) {
    outcome.error = e.what();
    outcome.trace = e.trace();
  } catch (const std::exception& e) {
    outcome.error = e.what();
  } catch (...) {
    // The top of a thread of its own: nothing above it could take the error.
    outcome.error = "the work ended with an unknown error";
  }
  work = nullptr;  // what the work holds is freed on this thread
  // One hold of the lock covers both changes, so Load cannot find a key gone from tasks before its
  // outcome is there.
  std::lock_guard hold(items->lock);
  items->outcomes[key] = std::move(outcome);
  items->tasks.erase(key);
}

engine::Task BackgroundLoader::Load(std::string key) {
  engine::Engine& engine = engine::Engine::Current();
  engine.threads().Start(key, [items = items_, key] { RunInBackground(items, key); });
  Outcome outcome;
  for (;;) {
    // At least one frame: even work that ends at once is reported after the start returned.
    co_await engine::NextFrame{};
    std::lock_guard hold(items_->lock);
    if (items_->tasks.count(key) != 0) continue;
    outcome = std::move(items_->outcomes[key]);
    items_->outcomes.erase(key);
    break;
  }
  engine.threads().Reap();
  Callback cb = std::move(tasks_cb[key]);
  tasks_cb.erase(key);
  if (!outcome.error.empty()) {
    engine.log().Error("BackgroundLoader work " + key + " failed: " + outcome.error, outcome.trace);
  }
  if (cb) cb(key, outcome.error.empty() ? outcome.result : Value{}, outcome.error);
  // Units of 100 ns make 10,000 to the millisecond: a difference of 25,000 is 2.5 ms. The wait for
  // the frame and the callback's own time are included.
  const double elapsed = static_cast<double>(FileTime() - std::stoll(key)) / 10000.0;
  engine.log().Info(fmt::format("BackgroundLoader finish work in:{} ms", elapsed));
}
