#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "script/Lua.h"

namespace script {

// Shared between a State and every reference into it: lets a reference dropped on another
// thread, or after the state has closed, be handled safely.
struct RefQueue {
  lua_State* L = nullptr;
  std::thread::id mainThread;
  std::atomic<bool> closed = false;
  std::mutex lock;
  std::vector<int> pending;  // registry refs to release on the main thread

  void Release(int ref);
  void Drain();  // main thread
};

// A registry reference to one Lua value. Move-only; the wrappers that must be copyable
// (Table, Function) share one Ref. Dropped on the main thread it is released at once;
// dropped elsewhere it waits for the state's periodic tick.
class Ref {
 public:
  Ref() = default;
  // References the value at `index` of L's stack (nil gives an empty Ref).
  Ref(lua_State* L, int index);
  Ref(Ref&& other) noexcept : queue_(std::move(other.queue_)), ref_(other.ref_) { other.ref_ = LUA_NOREF; }
  Ref& operator=(Ref&& other) noexcept;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { Reset(); }

  bool valid() const { return ref_ != LUA_NOREF && ref_ != LUA_REFNIL && queue_ && !queue_->closed; }
  // The value was there, but its Lua state has closed since.
  bool closed() const { return queue_ && queue_->closed; }
  explicit operator bool() const { return valid(); }
  lua_State* L() const { return queue_ ? queue_->L : nullptr; }
  // Pushes the value (nil for an empty Ref).
  void Push(lua_State* L) const;
  void Reset();

 private:
  std::shared_ptr<RefQueue> queue_;
  int ref_ = LUA_NOREF;
};

}  // namespace script
