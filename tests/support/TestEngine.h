#pragma once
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
// log's messages kept for assertions. Step() runs frames of a chosen length.
class TestEngine {
 public:
  TestEngine();
  // An engine whose data area is `dataDir` (kept after the engine goes), for runs that
  // follow one another over the same files.
  explicit TestEngine(const std::filesystem::path& dataDir);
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
  const std::vector<Message>& messages() const { return messages_; }
  // Messages of a kind, or containing a text.
  size_t Count(engine::LogKind kind) const;
  bool Logged(const std::string& part) const;

  const std::filesystem::path& dataDir() const { return dataPath_; }
  const std::filesystem::path& packageDir() const { return package_.path(); }

 private:
  TempDir data_;
  TempDir package_;
  std::filesystem::path dataPath_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<Message> messages_;
};

// Writes a file, creating its folders.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace testing_support
