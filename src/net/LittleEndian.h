/*
 * Copies values to and from byte buffers with memcpy, so the buffer needs no alignment, and
 * reverses the bytes only on big-endian machines.
 */
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace NetFrameWork {

// Fixed-size values in the protocol's byte order (least significant byte first).
template <class T>
  requires std::is_trivially_copyable_v<T>
void StoreLittleEndian(uint8_t* out, T value) {
  // Writes sizeof(T) bytes, so out must have that much room: uint32_t 0x01020304 is stored as 04
  // 03 02 01.
  std::memcpy(out, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(out[i], out[sizeof(T) - 1 - i]);
  }
}

template <class T>
  requires std::is_trivially_copyable_v<T>
T LoadLittleEndian(const uint8_t* in) {
  // A local copy takes the swap, leaving the const input unchanged.
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, in, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
  }
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

}  // namespace NetFrameWork
