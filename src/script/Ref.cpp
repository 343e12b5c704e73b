/*
 * Holds Lua values through registry slots and gives the slots back on the main thread: other
 * threads only queue the number, and Drain frees it later. Once the state has closed, nothing is
 * unreferenced.
 */
#include "script/Ref.h"

#include "script/State.h"

namespace script {

void RefQueue::Release(int ref) {
  if (closed) return;
  if (std::this_thread::get_id() == mainThread) {
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    return;
  }
  std::lock_guard guard(lock);
  pending.push_back(ref);
}

void RefQueue::Drain() {
  std::vector<int> refs;
  {
    std::lock_guard guard(lock);
    // Swapping keeps the lock short: luaL_unref runs outside it, so other threads can go on
    // queueing.
    refs.swap(pending);
  }
  if (closed) return;
  for (int ref : refs) luaL_unref(L, LUA_REGISTRYINDEX, ref);
}

Ref::Ref(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return;
  queue_ = State::From(L).refQueue();
  lua_pushvalue(L, index);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

Ref& Ref::operator=(Ref&& other) noexcept {
  if (this != &other) {
    // The old slot must go back through the old queue before both members are overwritten.
    Reset();
    queue_ = std::move(other.queue_);
    ref_ = other.ref_;
    other.ref_ = LUA_NOREF;
  }
  return *this;
}

void Ref::Push(lua_State* L) const {
  if (valid()) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  } else {
    lua_pushnil(L);
  }
}

void Ref::Reset() {
  if (queue_ && ref_ != LUA_NOREF && ref_ != LUA_REFNIL) queue_->Release(ref_);
  queue_.reset();
  ref_ = LUA_NOREF;
}

}  // namespace script
