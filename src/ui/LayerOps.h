#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/Color.h"

// The loops of the terrain target, over colour values of four floats: copy a block of rows,
// clear, composite, and turn into 8-bit pixels. Written to vectorise (one colour value is one
// 4-float vector); each gives exactly the results of the plain per-channel loop.
namespace LayerOps {

// Rows of `width` values from `source` (stride `sourceStride`) to `dest` (stride `destStride`).
void CopyBlock(const engine::Color* source, size_t sourceStride, engine::Color* dest, size_t destStride, size_t width,
               size_t rows);
// The first `count` values become (0, 0, 0, 0).
void Clear(engine::Color* values, size_t count);
// For each value with upper alpha a: below 1, red, green and blue become (1 − a) × bottom +
// a × upper and the bottom alpha stays; from 1 up, the bottom value becomes the upper one.
void Composite(engine::Color* bottom, const engine::Color* upper, size_t count);
// RGBA bytes of each value, each channel clamped to 0..1, times 255, rounded (halves to even).
void ToBytes(const engine::Color* values, uint8_t* rgba, size_t count);

}  // namespace LayerOps
