/*
 * Runs an Xvfb process for as long as the object lives, trying display numbers 90 to 399 until one
 * starts. Success shows in display_ alone; a failed try leaves its output in failure_.
 */
#include "support/XvfbDisplay.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_support {

XvfbDisplay::XvfbDisplay(int width, int height) {
  // A number that no other server (another test, another engineer's run) holds.
  for (int n = 90; n < 400 && display_.empty(); ++n) {
    const std::filesystem::path lock = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
    if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/Xvfb", ":" + std::to_string(n), "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
        dir_.path() / "xvfb.txt");
    // Waits up to about two seconds for the socket, which shows that the server takes clients, and
    // stops early if the process ends.
    for (int i = 0; i < 200 && process_->running(); ++i) {
      if (std::filesystem::exists(socket)) {
        display_ = ":" + std::to_string(n);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (display_.empty()) {
      std::ifstream out(dir_.path() / "xvfb.txt");
      std::stringstream text;
      text << out.rdbuf();
      failure_ = text.str();
      process_.reset();  // lost the race for this number, or cannot start: the next number
    }
  }
}

XvfbDisplay::~XvfbDisplay() {
  if (!process_) return;
  process_->Kill(SIGTERM);
  // SIGTERM lets the server remove its lock and socket, which would otherwise make later runs skip
  // this number.
  if (!process_->Wait(std::chrono::milliseconds(3000))) process_->Kill(SIGKILL);
}

}  // namespace testing_support
