#pragma once
#include "engine/ObjectDB.h"

namespace engine {

// Base of scene objects and components: registers itself for the life of the C++ object.
class Object {
 public:
  Object() : id_(ObjectDB::Add(this)) {}
  virtual ~Object() { ObjectDB::Remove(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
