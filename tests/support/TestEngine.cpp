/*
 * Gives tests an engine with its own temporary folders, a fixed seed and a log they can query. A
 * listener added in the constructor counts messages by kind and keeps the latest ones, which
 * `Count` and `Logged` read. Time moves only when a test steps the loop.
 */
#include "support/TestEngine.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter = 0;
  std::random_device device;
  // The pid separates test processes running at once, the counter the folders within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("outpost-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(device() % 100000));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine(Options o)
    : dataPath_(o.dataDir.empty() ? data_.path() : o.dataDir), keptMessages_(o.keptMessages) {
  engine::EngineOptions options;
  options.dataPath = dataPath_.string();
  options.packagePath = package_.str();
  options.echoLog = false;
  options.seed = 12345;
  engine_ = std::make_unique<engine::Engine>(options);
  engine_->log().AddListener([this](const std::string& text, const std::string& trace, engine::LogKind kind) {
    ++counts_[static_cast<size_t>(kind)];
    // Counting comes first, so `Count` works even when no messages are kept.
    if (keptMessages_ == 0) return;
    // With a limit of 3, the fourth message pushes out the first.
    if (messages_.size() == keptMessages_) messages_.pop_front();
    messages_.push_back({text, trace, kind});
  });
}

// The engine goes first, while the members its log listener uses still exist.
TestEngine::~TestEngine() { engine_.reset(); }

void TestEngine::Step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) engine_->loop().Step(seconds);
}

bool TestEngine::StepUntil(const std::function<bool()>& done, double realSecondsLimit, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSecondsLimit);
  while (!done()) {
    // The limit is real time, however much engine time the steps add up to.
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine_->loop().Step(seconds);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

size_t TestEngine::Count(engine::LogKind kind) const { return counts_[static_cast<size_t>(kind)]; }

// Searches the kept messages only; older ones may have been dropped.
bool TestEngine::Logged(const std::string& part) const {
  for (const auto& m : messages_) {
    if (m.text.find(part) != std::string::npos) return true;
  }
  return false;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
