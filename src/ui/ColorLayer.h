#pragma once
#include <cstddef>

#include "engine/Color.h"

// A fixed number of colour values (four floats each) in zero-filled memory that the system
// commits page by page on first write: reserving a large layer costs address space only, and
// a picture that writes w × h values makes only those resident.
class ColorLayer {
 public:
  explicit ColorLayer(size_t capacity);
  ~ColorLayer();
  ColorLayer(const ColorLayer&) = delete;
  ColorLayer& operator=(const ColorLayer&) = delete;

  size_t capacity() const { return capacity_; }
  engine::Color* data() { return values_; }
  const engine::Color* data() const { return values_; }
  engine::Color& operator[](size_t i) { return values_[i]; }
  const engine::Color& operator[](size_t i) const { return values_[i]; }

 private:
  size_t capacity_;
  engine::Color* values_;
};
