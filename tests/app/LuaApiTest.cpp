// The editor definitions and the reference of the whole script face, as the program binds it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/LuaBindings.h"
#include "script/ApiRecord.h"
#include "script/ApiReference.h"
#include "script/LuaDefinitions.h"
#include "script/State.h"
#include "support/TestEngine.h"

namespace {

using script::ApiRecord;
using Kind = ApiRecord::Member::Kind;

struct Program {
  // The engine is declared before the state, so it exists when the bindings are registered and is
  // destroyed after the state.
  testing_support::TestEngine engine;
  script::State state;
  Program() { app::RegisterAllBindings(state); }
  // The text is written from the record the bindings left in state.api(), not from the live Lua
  // tables. That is why another test has to compare the two.
  std::string Definitions() const {
    std::ostringstream out;
    script::WriteLuaDefinitions(state.api(), out);
    return out.str();
  }
  std::string Reference() const {
    std::ostringstream out;
    script::WriteApiReference(state.api(), out);
    return out.str();
  }
};

TEST(LuaApi, DefinitionsParseRunAndHoldTheSampleEntries) {
  Program p;
  const std::string defs = p.Definitions();
  // The host's own parser reads the file, and it runs in a bare state: each table is
  // declared before what is declared in it.
  script::State bare;
  // A declaration such as function A.B.c() end raises an error if A.B is still nil, so running the
  // text checks the order of the declarations and not only their syntax.
  ASSERT_NO_THROW(bare.DoString(defs, "=lua-api.lua"));
  // Each entry is searched as one exact piece of text, line breaks included. The annotations must
  // therefore stand directly above their function and in this order.
  for (const char* entry : {
           // a static function
           "---@param x integer\n---@param y integer\n---@param tx integer\n---@param ty integer\n---@return integer\n"
           "function TroopPathFinder.calc_manhatan(x, y, tx, ty) end\n",
           // a method with an optional argument, in a nested namespace
           "---@param address string\n---@param port integer\n---@param forceNoCrypt? boolean\n"
           "function NetFrameWork.NetSystem:Connect(address, port, forceNoCrypt) end\n",
           "\nNetFrameWork = {}\n",
           "---@class NetFrameWork.NetSystem: engine.Component\n---@field Instance NetFrameWork.NetSystem? (of the class "
           "table, read-only)\n",
           // properties
           "---@class engine.Transform: engine.Component\n",
           "---@field position engine.Vector3\n",
           "---@field eulerAngles engine.Vector3\n",
           // an enumeration, and a parameter of its type
           "---@enum NetFrameWork.ENetConnectState\nNetFrameWork.ENetConnectState = {\n  None = 0,\n",
           "  OffseLine = 4,\n",
           "fun(arg1: NetFrameWork.ENetConnectState)",
       }) {
    EXPECT_NE(defs.find(entry), std::string::npos) << "missing:\n" << entry;
  }
}

// What the scripts reach from the globals the bindings made: every table and every key in
// it, with the static properties of class tables, and for every class its instance members.
class Walk {
 public:
  // The names from the bare state are copied into standard_ as strings, so nothing here depends on
  // that state after the constructor ends. The walk itself is complete when the constructor
  // returns.
  explicit Walk(script::State& state) : L_(state.L()) {
    script::State bare;  // the standard globals, which the bindings did not make
    lua_State* B = bare.L();
    lua_pushglobaltable(B);
    lua_pushnil(B);
    while (lua_next(B, -2) != 0) {
      // Dropping the value leaves the key on top, which is what the next lua_next continues from.
      lua_pop(B, 1);
      // The type is tested first because lua_tostring turns a number key into a string in place,
      // which would confuse lua_next.
      if (lua_type(B, -1) == LUA_TSTRING) standard_.insert(lua_tostring(B, -1));
    }
    lua_pop(B, 1);
    lua_pushglobaltable(L_);
    VisitKeys(lua_gettop(L_), "");
    lua_pop(L_, 1);
  }
  const std::set<std::string>& paths() const { return paths_; }

 private:
  // The table must be given as an absolute stack index: keys, values and nested tables are pushed
  // above it during the walk, so a relative index would soon point at something else.
  void VisitKeys(int table, const std::string& path) {
    lua_pushnil(L_);
    while (lua_next(L_, table) != 0) {
      if (lua_type(L_, -2) != LUA_TSTRING) {
        // A key that is not a string has no name to compare, so it is entered as a marker that
        // shows which table holds it.
        paths_.insert(path + "[?]");
      } else {
        const std::string key = lua_tostring(L_, -2);
        // Standard names are skipped only at the top level: a global print is left out, but a
        // bound table's own print would be kept. The key New is skipped at every depth.
        if (!(path.empty() && standard_.count(key) != 0) && key != "New") {
          const std::string child = path.empty() ? key : path + "." + key;
          // The path is entered before the table is visited, so a second name for a table already
          // seen is still listed, though its contents are not.
          paths_.insert(child);
          if (lua_istable(L_, -1)) Visit(lua_gettop(L_), child);
        }
      }
      lua_pop(L_, 1);
    }
  }
  void Visit(int table, const std::string& path) {
    // Tables can refer back to each other, so each is entered once by its address. Without this
    // the recursion would not end on a cycle.
    if (!seen_.insert(lua_topointer(L_, table)).second) return;
    VisitKeys(table, path);
    if (lua_getmetatable(L_, table) != 0) {
      // The static properties are read through __sget because they are not plain keys of the class
      // table. lua_getfield pushes a value even when the field is absent, so two values are popped
      // below in both cases.
      if (lua_getfield(L_, -1, "__sget") == LUA_TTABLE) {
        lua_pushnil(L_);
        while (lua_next(L_, -2) != 0) {
          lua_pop(L_, 1);
          paths_.insert(path + "." + lua_tostring(L_, -1));
        }
      }
      lua_pop(L_, 2);
    }
  }
  lua_State* L_;
  std::set<std::string> standard_;
  std::set<std::string> paths_;
  std::set<const void*> seen_;
};

// The same paths as the record has them.
std::set<std::string> RecordedPaths(const ApiRecord& api) {
  std::set<std::string> paths;
  for (const ApiRecord::Table& t : api.tables()) {
    if (!t.name.empty()) paths.insert(t.name);
    // A table with an empty name stands for the globals: its members are listed without a leading
    // dot.
    const std::string prefix = t.name.empty() ? "" : t.name + ".";
    for (const ApiRecord::Member& m : t.members) {
      // Methods, operators and instance properties are left out, as they are found through the
      // metatable and not by a key of the class table.
      const bool onTable = m.kind == Kind::Function || m.kind == Kind::Constant || m.kind == Kind::Enum ||
                           (m.isStatic && (m.kind == Kind::Property || m.kind == Kind::Field));
      if (onTable) paths.insert(prefix + m.name);
      // An enumeration adds one path per value, for example NetFrameWork.ENetConnectState.None,
      // beside the path of the enumeration itself.
      for (const auto& [name, value] : m.enumMembers) paths.insert(prefix + m.name + "." + name);
    }
  }
  return paths;
}

// The field must hold a table, since lua_next is called on it without a check. The stack is left
// as it was found.
std::set<std::string> KeysOf(lua_State* L, int meta, const char* field) {
  std::set<std::string> keys;
  lua_getfield(L, meta, field);
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    lua_pop(L, 1);
    keys.insert(lua_tostring(L, -1));
  }
  lua_pop(L, 1);
  return keys;
}

TEST(LuaApi, RecordListsEverythingTheScriptsCanReach) {
  Program p;
  const ApiRecord& api = p.state.api();
  const std::set<std::string> walked = Walk(p.state).paths();
  const std::set<std::string> recorded = RecordedPaths(api);
  // Comparing in both directions catches a binding that was not recorded as well as a record of
  // something that scripts can't reach.
  for (const std::string& path : walked) EXPECT_EQ(recorded.count(path), 1u) << "reachable, not in the record: " << path;
  for (const std::string& path : recorded) EXPECT_EQ(walked.count(path), 1u) << "in the record, not reachable: " << path;

  // Instance members and metamethods live in each class's metatable.
  lua_State* L = p.state.L();
  size_t classes = 0;
  for (const ApiRecord::Table& t : api.tables()) {
    if (!t.isClass()) continue;
    ++classes;
    std::set<std::string> methods, getters, setters, operators;
    for (const ApiRecord::Member& m : t.members) {
      if (m.kind == Kind::Method) methods.insert(m.name);
      if (m.kind == Kind::Operator) operators.insert(m.name);
      // Every instance property is expected to have a getter, and a writable one is expected among
      // the setters too.
      if (!m.isStatic && (m.kind == Kind::Property || m.kind == Kind::Field)) {
        getters.insert(m.name);
        if (m.writable) setters.insert(m.name);
      }
    }
    // The metatable of a class is kept in the registry under the address of its type info, so the
    // record's info pointer is the key to it.
    ASSERT_EQ(lua_rawgetp(L, LUA_REGISTRYINDEX, t.info), LUA_TTABLE) << t.name;
    const int meta = lua_gettop(L);
    EXPECT_EQ(KeysOf(L, meta, "__methods"), methods) << t.name;
    EXPECT_EQ(KeysOf(L, meta, "__getters"), getters) << t.name;
    EXPECT_EQ(KeysOf(L, meta, "__setters"), setters) << t.name;
    // Once the bridge's own keys are set aside, each remaining key that starts with two
    // underscores must be an operator in the record.
    std::set<std::string> events;
    lua_pushnil(L);
    while (lua_next(L, meta) != 0) {
      lua_pop(L, 1);
      const std::string key = lua_tostring(L, -1);
      static const std::set<std::string> kBridge = {"__name",    "__gc",    "__index", "__newindex", "__methods",
                                                    "__getters", "__setters", "__class", "__hasprops"};
      if (key.starts_with("__") && kBridge.count(key) == 0) events.insert(key);
    }
    EXPECT_EQ(events, operators) << t.name;
    lua_pop(L, 1);
  }
  // The checks above pass trivially if the record holds no classes, so a least number is required.
  EXPECT_GT(classes, 40u);
}

TEST(LuaApi, ReferenceHasASectionPerClassInFolderOrder) {
  Program p;
  const std::string ref = p.Reference();
  // Each heading must be found further on than the one before, which checks the order as well as
  // the presence of the folders.
  size_t last = 0;
  for (const char* folder : {"\n## `src/script`\n", "\n## `src/bundles`\n", "\n## `src/net`\n", "\n## `src/map`\n", "\n## `src/host`\n"}) {
    const size_t at = ref.find(folder);
    ASSERT_NE(at, std::string::npos) << folder;
    EXPECT_GT(at, last) << folder;
    last = at;
  }
  for (const ApiRecord::Table& t : p.state.api().tables()) {
    if (t.isClass()) {
      EXPECT_NE(ref.find("\n### `" + t.name + "`\n"), std::string::npos) << t.name;
    }
  }
  EXPECT_NE(ref.find("| `:Connect` | method | `(address: string, port: integer, forceNoCrypt?: boolean)` |"),
            std::string::npos);
}

}  // namespace
