#pragma once
#include <cstdint>
#include <vector>

#include "engine/ObjectId.h"

namespace engine {

class Object;

// The table of live engine objects, by slot. A slot's generation grows each time its object
// goes, so an id kept past its object's end resolves to none rather than to a stale pointer.
// One table serves the process: ids stay meaningful for script values and callbacks that
// outlive a particular scene. Main thread only.
class ObjectDB {
 public:
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
  static Object* Get(ObjectId id);
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0: none
    std::vector<uint32_t> free;
    size_t live = 0;
  };
  static Table& table();
};

}  // namespace engine
