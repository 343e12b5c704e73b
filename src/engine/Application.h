#pragma once
#include <atomic>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { OSXPlayer = 1, WindowsPlayer = 2, IPhonePlayer = 8, Android = 11, LinuxPlayer = 13, WebGLPlayer = 17 };

std::string_view RuntimePlatformName(RuntimePlatform platform);
// The platform this program runs on, from SDL's platform name.
RuntimePlatform DetectPlatform();

// The running application: its platform, whether it has focus or is paused, and the request
// to quit, which the main loop honours after the current frame.
class Application {
 public:
  Application() : platform_(DetectPlatform()) {}

  RuntimePlatform platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }  // tests
  bool isFocused() const { return focused_; }
  bool isPaused() const { return paused_; }
  void SetFocused(bool focused) { focused_ = focused; }
  void SetPaused(bool paused) { paused_ = paused; }

  // Running without a window (a server, a test run, a headless demo).
  bool isBatchMode() const { return batchMode_; }
  void SetBatchMode(bool batch) { batchMode_ = batch; }

  // The program's version ("0.1.0"), as the program sets it; empty in tests.
  const std::string& version() const { return version_; }
  void SetVersion(std::string version) { version_ = std::move(version); }

  void Quit() { quitRequested_ = true; }
  // Quits with a code for the program's exit status: start-up could not complete.
  void Exit(int exitCode) {
    exitCode_ = exitCode;
    quitRequested_ = true;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

 private:
  RuntimePlatform platform_;
  bool focused_ = true;
  bool paused_ = false;
  bool batchMode_ = false;
  std::string version_;
  std::atomic<bool> quitRequested_ = false;
  std::atomic<int> exitCode_ = 0;
};

}  // namespace engine
