#pragma once
#include <stdexcept>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// A weak reference to an engine object that reads as none once the object is destroyed.
template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT: implicit by design
  ObjectRef(T& object) : id_(object.id()) {}                          // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  ObjectRef(const ObjectRef<U>& other) : id_(other.id()) {}  // NOLINT

  // Only objects created as T carry an id handed out to an ObjectRef<T>; the generation makes
  // a reused slot resolve to none, so the cast cannot meet an object of another type.
  T* get() const { return static_cast<T*>(static_cast<Object*>(ObjectDB::Get(id_))); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsNone() const { return get() == nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  T& Checked() const {
    T* object = get();
    if (object == nullptr) throw std::logic_error("object has been destroyed");
    return *object;
  }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

  // The same object seen as another type, or none when it is not one.
  template <class U>
  ObjectRef<U> As() const {
    return ObjectRef<U>(dynamic_cast<U*>(get()));
  }

 private:
  ObjectId id_;
};

}  // namespace engine
