/*
 * Draws a one-line progress bar that each Step redraws in place.
 */
#include "Progress.h"

#include <cstdio>

#include <unistd.h>

namespace pack {

// Descriptor 2 is stderr; asked once, so redirected output gets no bar.
Progress::Progress(size_t total, std::string label) : total_(total), label_(std::move(label)), tty_(isatty(2) != 0) {}

Progress::~Progress() {
  if (tty_ && total_ > 0) std::fputc('\n', stderr);
}

void Progress::Step(const std::string& item) {
  // Held over both the count and the drawing, so lines from several threads do not mix.
  std::lock_guard<std::mutex> hold(lock_);
  ++done_;
  Draw(item);
}

void Progress::Draw(const std::string& item) {
  if (!tty_ || total_ == 0) return;
  constexpr int kWidth = 30;
  // Multiplied before dividing to keep the integer fraction: 7 of 20 gives 210 / 20 = 10 marks.
  const int filled = static_cast<int>(kWidth * done_ / total_);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, ' ');
  // Keeps the end of a long name: "..." and 37 characters fill the 40 columns.
  std::string shown = item.size() > 40 ? "..." + item.substr(item.size() - 37) : item;
  std::fprintf(stderr, "\r%s [%s] %zu/%zu %-40s", label_.c_str(), bar.c_str(), done_, total_, shown.c_str());
  std::fflush(stderr);
}

}  // namespace pack
