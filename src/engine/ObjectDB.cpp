#include "engine/ObjectDB.h"

#include <cassert>
#include <memory>
#include <thread>

namespace engine {

namespace {
// The table has no lock: every engine object is made, looked up and destroyed on the main
// thread, the one that first used the table. Debug builds check it.
void AssertMainThread() {
#ifndef NDEBUG
  static const std::thread::id owner = std::this_thread::get_id();
  assert(std::this_thread::get_id() == owner && "engine objects belong to the main thread");
#endif
}
}  // namespace

ObjectDB::Table& ObjectDB::table() {
  // Never destroyed: objects held by other statics (open archives, singletons) leave the
  // table during static destruction, whatever the order.
  alignas(Table) static unsigned char storage[sizeof(Table)];
  static Table* t = std::construct_at(reinterpret_cast<Table*>(storage));
  return *t;
}

ObjectId ObjectDB::Add(Object* object) {
  AssertMainThread();
  Table& t = table();
  uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot].object = object;
  ++t.live;
  return {slot, t.slots[slot].generation};
}

void ObjectDB::Remove(ObjectId id) {
  AssertMainThread();
  Table& t = table();
  if (id.slot == 0 || id.slot >= t.slots.size()) return;
  Slot& s = t.slots[id.slot];
  if (s.generation != id.generation || s.object == nullptr) return;
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id.slot);
  --t.live;
}

Object* ObjectDB::Get(ObjectId id) {
  AssertMainThread();
  Table& t = table();
  if (id.slot == 0 || id.slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.slot];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectDB::LiveCount() {
  AssertMainThread();
  return table().live;
}

}  // namespace engine
