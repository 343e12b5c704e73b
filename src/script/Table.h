#pragma once
#include <memory>
#include <string_view>

#include "script/Ref.h"
#include "script/Stack.h"
#include "script/State.h"

namespace script {

// A reference to a Lua table. Copies share the reference. Main thread only.
class Table {
 public:
  Table() = default;
  Table(lua_State* L, int index);

  bool valid() const { return ref_ && ref_->valid(); }
  explicit operator bool() const { return valid(); }
  lua_State* L() const { return ref_ ? ref_->L() : nullptr; }
  void Push(lua_State* L) const;

  template <class V, class K>
  V Get(const K& key) const {
    lua_State* L = Checked();
    struct Restore {
      lua_State* L;
      int top;
      ~Restore() { lua_settop(L, top); }
    } restore{L, lua_gettop(L)};
    Push(L);
    PushResult(L, key);
    lua_gettable(L, -2);
    return Stack<V>::Get(L, -1);  // a value of the wrong type throws script::Error
  }

  template <class K, class V>
  void Set(const K& key, V&& value) const {
    lua_State* L = Checked();
    StackCheck check(L);
    Push(L);
    PushResult(L, key);
    PushResult(L, std::forward<V>(value));
    lua_settable(L, -3);
    lua_pop(L, 1);
  }

  // Sets the table's metatable (an empty Table removes it).
  void SetMetatable(const Table& meta) const;
  // The length operator's value (raw).
  lua_Integer Length() const;

 private:
  lua_State* Checked() const;
  std::shared_ptr<Ref> ref_;
};

template <>
struct Stack<Table> {
  static Table Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return Table();
    if (!lua_istable(L, index)) ArgError(L, index, "table");
    return Table(L, index);
  }
  static int Push(lua_State* L, const Table& t) {
    t.Push(L);
    return 1;
  }
};

}  // namespace script
