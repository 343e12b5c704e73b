#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// Slot and generation of a live engine object. Slot 0 is never used, so a default id is none.
struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;

  bool IsNone() const { return slot == 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(engine::ObjectId id) const noexcept {
    return std::hash<uint64_t>{}((uint64_t{id.generation} << 32) | id.slot);
  }
};
