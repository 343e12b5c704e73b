#pragma once
#include <memory>
#include <string>

#include "support/ChildProcess.h"
#include "support/TestEngine.h"

namespace testing_support {

// A real X server for tests that open windows: Debian's Xvfb on a free display number, started
// by the constructor (which waits until it takes clients) and stopped when the object goes.
class XvfbDisplay {
 public:
  explicit XvfbDisplay(int width = 1280, int height = 720);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool running() const { return !display_.empty(); }
  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }
  // What it said when it did not start.
  const std::string& failure() const { return failure_; }

 private:
  TempDir dir_;
  std::unique_ptr<ChildProcess> process_;
  std::string display_;
  std::string failure_;
};

}  // namespace testing_support
