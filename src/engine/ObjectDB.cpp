#include "engine/ObjectDB.h"

#include <memory>

namespace engine {

ObjectDB::Table& ObjectDB::table() {
  // Never destroyed: objects held by other statics (open archives, singletons) leave the
  // table during static destruction, whatever the order.
  alignas(Table) static unsigned char storage[sizeof(Table)];
  static Table* t = std::construct_at(reinterpret_cast<Table*>(storage));
  return *t;
}

ObjectId ObjectDB::Add(Object* object) {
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
  Table& t = table();
  if (id.slot == 0 || id.slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.slot];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectDB::LiveCount() { return table().live; }

}  // namespace engine
