#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "engine/Object.h"

namespace script {

// What the bridge knows of one bound C++ class. One per class for the whole process; each
// State keeps the class's metatable in its registry under the address of this record.
struct ClassInfo {
  std::string name;                                 // as scripts see it, "NetFrameWork.NetSystem"
  const ClassInfo* base = nullptr;                  // the bound base class, if any
  void* (*toBase)(void*) = nullptr;                 // this class's pointer -> base's pointer
  void* (*fromObject)(engine::Object*) = nullptr;   // engine objects: Object* -> this class
  void (*destroy)(void*) = nullptr;                 // a copy held in a userdata: its destructor
  // Engine objects owned through a std::shared_ptr (textures): that owner, aliased to this
  // class's pointer, or null when nothing shares the object.
  std::shared_ptr<void> (*shareObject)(engine::Object*) = nullptr;
  bool isValue = false;                             // copied when pushed (Binder::ValueType)
};

template <class T>
ClassInfo& InfoOf() {
  static ClassInfo info;
  return info;
}

// How a userdata holds its C++ object.
enum class Storage : uint8_t {
  Value,    // a copy lives inside the userdata
  Pointer,  // a long-lived object (a singleton) that Lua does not own
  Shared,   // shared ownership with C++ (std::shared_ptr)
  Object,   // an engine object, held by id: reads as destroyed once it goes
};

// The start of every userdata the bridge makes; the magic number tells ours from others.
struct Header {
  static constexpr uint32_t kMagic = 0x4f555450;  // "OUTP"
  // Pointer storage only.
  static constexpr uint8_t kOwned = 1;  // the object lives inside another, whose userdata is user value 1
  static constexpr uint8_t kLent = 2;   // lent to a callback for one call; the pointer is cleared after it
  uint32_t magic = kMagic;
  Storage storage = Storage::Value;
  uint8_t flags = 0;
  uint16_t offset = 0;  // where the payload starts
  const ClassInfo* type = nullptr;
};

template <class T>
constexpr size_t PayloadOffset() {
  return (sizeof(Header) + alignof(T) - 1) / alignof(T) * alignof(T);
}

inline void* Payload(Header* h, size_t offset) { return reinterpret_cast<char*>(h) + offset; }

// Walks from the userdata's class up to `target`; null when target is not one of its bases.
inline void* CastTo(const ClassInfo* from, void* p, const ClassInfo* target) {
  while (from != nullptr && p != nullptr) {
    if (from == target) return p;
    if (from->base == nullptr) return nullptr;
    p = from->toBase(p);
    from = from->base;
  }
  return nullptr;
}

inline bool DerivesFrom(const ClassInfo* from, const ClassInfo* target) {
  for (; from != nullptr; from = from->base) {
    if (from == target) return true;
  }
  return false;
}

}  // namespace script
