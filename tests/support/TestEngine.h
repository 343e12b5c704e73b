#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testing_support {

// A fresh temporary folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// An engine for one test: temporary data and package areas, quiet log, fixed seed, and the
// log's latest messages kept for assertions (every message counted). Step() runs frames of a
// chosen length.
class TestEngine {
 public:
  struct Options {
    // The data area (kept after the engine goes), for runs that follow one another over the
    // same files; empty: a temporary one.
    std::filesystem::path dataDir;
    // How many of the latest messages messages() and Logged() see: a fuzz target that runs
    // for hours keeps none.
    size_t keptMessages = 100000;
  };

  TestEngine() : TestEngine(Options{}) {}
  explicit TestEngine(const std::filesystem::path& dataDir) : TestEngine(Options{dataDir}) {}
  explicit TestEngine(Options options);
  ~TestEngine();

  engine::Engine& operator*() { return *engine_; }
  engine::Engine* operator->() { return engine_.get(); }
  engine::Engine& get() { return *engine_; }

  void Step(int frames = 1, double seconds = 0.02);
  // Steps frames until `done` holds, for work that waits on real I/O (a loopback server, a
  // worker thread): between frames it yields the processor briefly. False when `done` still
  // fails after `realSecondsLimit` of real time.
  bool StepUntil(const std::function<bool()>& done, double realSecondsLimit = 30, double seconds = 0.02);

  struct Message {
    std::string text;
    std::string stackTrace;
    engine::LogKind kind;
  };
  // The latest messages, oldest first.
  const std::deque<Message>& messages() const { return messages_; }
  // Every message of a kind so far, kept or not.
  size_t Count(engine::LogKind kind) const;
  // Whether a kept message contains the text.
  bool Logged(const std::string& part) const;

  const std::filesystem::path& dataDir() const { return dataPath_; }
  const std::filesystem::path& packageDir() const { return package_.path(); }

 private:
  TempDir data_;
  TempDir package_;
  std::filesystem::path dataPath_;
  std::unique_ptr<engine::Engine> engine_;
  size_t keptMessages_;
  std::deque<Message> messages_;
  std::array<size_t, 5> counts_{};  // by kind
};

// Writes a file, creating its folders.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace testing_support
