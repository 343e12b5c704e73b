#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <vector>

// Where a decoder takes its input from: all of it at once, or a stream read in chunks, with
// what the decoder did not use left for whatever follows.
class LzmaInput {
 public:
  explicit LzmaInput(std::span<const uint8_t> bytes) : data_(bytes.data()), end_(bytes.size()) {}
  explicit LzmaInput(std::istream& in) : in_(&in), chunk_(1 << 16) {}

  size_t available() const { return end_ - pos_; }
  const uint8_t* data() const { return data_ + pos_; }
  void Consume(size_t n) { pos_ += n; }
  // Reads more of the stream after what is left; true when more input came.
  bool Refill();
  bool AtEnd() { return available() == 0 && !Refill(); }
  // Exactly n bytes (n well below the chunk size: headers and names), or false at the end.
  bool Read(uint8_t* out, size_t n);

 private:
  std::istream* in_ = nullptr;
  std::vector<uint8_t> chunk_;
  const uint8_t* data_ = nullptr;
  size_t pos_ = 0;
  size_t end_ = 0;
};

