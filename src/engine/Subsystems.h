#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// The state the game's subsystems keep for one run (open archives, owned modules, the update's
// tables): one object of each type, made on first use and destroyed with the engine, newest
// first. So a new engine starts from nothing, with no static to reset by hand. Main thread
// only.
class Subsystems {
 public:
  Subsystems() = default;
  Subsystems(const Subsystems&) = delete;
  Subsystems& operator=(const Subsystems&) = delete;
  ~Subsystems() { Clear(); }

  // The run's T, default-constructed on first use.
  template <class T>
  T& Get() {
    return *Shared<T>();
  }

  // The same, shared: for a holder that may outlive the run (a script's handle), which then
  // keeps the object and nothing else.
  template <class T>
  std::shared_ptr<T> Shared() {
    for (const Entry& e : entries_) {
      if (e.type == std::type_index(typeid(T))) return std::static_pointer_cast<T>(e.object);
    }
    // Made before it is entered: a constructor that asks for another subsystem enters that
    // one first, so the newer is destroyed first.
    std::shared_ptr<T> made = std::make_shared<T>();
    entries_.push_back(Entry{std::type_index(typeid(T)), made});
    return made;
  }

  // The run's T if it has been made.
  template <class T>
  T* Find() const {
    for (const Entry& e : entries_) {
      if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.object.get());
    }
    return nullptr;
  }

  // Destroys every subsystem, newest first.
  void Clear() {
    while (!entries_.empty()) {
      std::shared_ptr<void> last = std::move(entries_.back().object);
      entries_.pop_back();
    }
  }

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> object;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
