#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace engine {

// Work handed to the main thread by other threads; the loop runs it once per frame, in the
// order it was posted.
class MainQueue {
 public:
  explicit MainQueue(Log& log) : log_(log) {}

  void Post(std::function<void()> work);
  // Runs what was posted before this call; work posted meanwhile waits for the next one.
  void Drain();
  size_t pending() const;

 private:
  Log& log_;
  mutable std::mutex lock_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
};

}  // namespace engine
