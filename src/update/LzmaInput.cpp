/*
 * Feeds a decoder from a stream in chunks, moving unread bytes to the front before reading more
 * behind them.
 */
#include "update/LzmaInput.h"

#include <cstring>

bool LzmaInput::Refill() {
  if (in_ == nullptr || !*in_) return false;
  const size_t keep = available();
  // The unread tail may overlap its new place, hence memmove.
  if (keep > 0) std::memmove(chunk_.data(), data_ + pos_, keep);
  in_->read(reinterpret_cast<char*>(chunk_.data() + keep), static_cast<std::streamsize>(chunk_.size() - keep));
  const size_t got = static_cast<size_t>(in_->gcount());
  data_ = chunk_.data();
  pos_ = 0;
  end_ = keep + got;
  return got > 0;
}

// A false return consumes nothing.
bool LzmaInput::Read(uint8_t* out, size_t n) {
  while (available() < n) {
    if (!Refill()) return false;
  }
  if (n > 0) std::memcpy(out, data(), n);
  Consume(n);
  return true;
}
