#pragma once
#include <cstddef>
#include <mutex>
#include <string>

namespace pack {

// A progress bar on stderr, drawn only when stderr is a terminal. Steps may come from several
// threads.
class Progress {
 public:
  Progress(size_t total, std::string label);
  ~Progress();
  void Step(const std::string& item);

 private:
  void Draw(const std::string& item);
  std::mutex lock_;
  size_t total_;
  size_t done_ = 0;
  std::string label_;
  bool tty_;
};

}  // namespace pack
