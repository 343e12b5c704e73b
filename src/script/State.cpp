#include "script/State.h"

#include <cassert>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "script/ApiRecord.h"
#include "script/Table.h"

namespace script {

namespace {
State*& Slot(lua_State* L) { return *static_cast<State**>(lua_getextraspace(L)); }
const char kKeptError = 0;  // registry key of the error value whose traceback is kept
}  // namespace

State::State() : L_(luaL_newstate()), api_(std::make_unique<ApiRecord>()), queue_(std::make_shared<RefQueue>()) {
  if (L_ == nullptr) throw std::runtime_error("cannot create a Lua state: out of memory");
  Slot(L_) = this;
  queue_->L = L_;
  queue_->mainThread = std::this_thread::get_id();
  // A Lua error raised outside any protected call (a conversion of a value C++ reads from a
  // table, say) becomes a C++ exception for the host caller instead of ending the process.
  lua_atpanic(L_, &State::Panic);
  luaL_openlibs(L_);
  lua_pushcfunction(L_, &State::Print);
  lua_setglobal(L_, "print");
}

State::~State() {
  queue_->closed = true;
  lua_close(L_);
}

State& State::From(lua_State* L) { return *Slot(L); }

// The message handler of every protected call: notes the traceback and the error's text, and
// hands the error value on unchanged.
int State::Traceback(lua_State* L) {
  State& self = *Slot(L);
  lua_settop(L, 1);
  if (lua_type(L, 1) != LUA_TSTRING) {
    // An error value that is not a string: its text form, or its type.
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      self.errorText_ = lua_tostring(L, -1);
    } else {
      self.errorText_ = std::string("(error object is a ") + luaL_typename(L, 1) + " value)";
    }
    lua_settop(L, 1);
  }
  lua_rawgetp(L, LUA_REGISTRYINDEX, &kKeptError);
  const bool kept = !self.keptTrace_.empty() && lua_rawequal(L, 1, -1);
  lua_pop(L, 1);
  if (kept) {
    self.traceback_ = std::move(self.keptTrace_);
  } else {
    self.traceback_ = ScriptTraceback(L, 1);
  }
  self.keptTrace_.clear();
  lua_pushnil(L);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kKeptError);
  return 1;
}

void State::KeepTraceback(lua_State* L, std::string trace) {
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kKeptError);
  keptTrace_ = std::move(trace);
}

int State::Panic(lua_State* L) {
  std::string message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "unprotected Lua error";
  lua_pop(L, 1);
  throw Error(message, {});
}

std::string JoinedArguments(lua_State* L, std::string_view separator) {
  std::string text;
  const int n = lua_gettop(L);
  for (int i = 1; i <= n; ++i) {
    size_t len = 0;
    const char* s = luaL_tolstring(L, i, &len);
    if (i > 1) text.append(separator);
    text.append(s, len);
    lua_pop(L, 1);
  }
  return text;
}

namespace {
// The deepest level with a frame, found as luaL_traceback finds it: a level costs a walk of
// the call list, so a stack overflow's 200000 frames are not walked one by one.
int LastLevel(lua_State* L) {
  lua_Debug ar;
  int low = 1;
  int high = 1;
  while (lua_getstack(L, high, &ar) != 0) {
    low = high;
    high *= 2;
  }
  while (low < high) {
    const int middle = (low + high) / 2;
    if (lua_getstack(L, middle, &ar) != 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return high - 1;
}

// "module.field" for a function a loaded module's table holds ("_G.f" is "f"), or empty: the
// name a frame's function is known by even when it was called from the host or in a tail
// call. The frame's function is on top of the stack.
std::string LoadedName(lua_State* L) {
  const int function = lua_gettop(L);
  std::string name;
  lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  lua_pushnil(L);
  while (name.empty() && lua_next(L, -2) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
      lua_pushnil(L);
      while (lua_next(L, -2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_rawequal(L, -1, function)) {
          const std::string module = lua_tostring(L, -4);
          name = (module == LUA_GNAME ? "" : module + ".") + lua_tostring(L, -2);
          lua_pop(L, 2);
          break;
        }
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
  }
  lua_settop(L, function);
  return name;
}
}  // namespace

std::string ScriptTraceback(lua_State* L, int level) {
  constexpr int kFirst = 10;  // frames shown from the top of a deep stack
  constexpr int kLast = 11;   // and from its bottom
  std::string out = "stack traceback:";
  const int first = level;
  const int last = LastLevel(L);
  const bool deep = last - first + 1 > kFirst + kLast;
  lua_Debug ar;
  for (; lua_getstack(L, level, &ar) != 0; ++level) {
    if (deep && level == first + kFirst) {
      const int resume = last - kLast + 1;
      out += fmt::format("\n\t...\t(skipping {} levels)", resume - level);
      level = resume - 1;
      continue;
    }
    lua_getinfo(L, "Slntf", &ar);
    const std::string loaded = *ar.what == 'C' ? std::string() : LoadedName(L);
    lua_pop(L, 1);
    if (*ar.what == 'C') continue;  // the host's functions and Lua's own
    out += "\n\t";
    out += ar.short_src;
    if (ar.currentline > 0) out += fmt::format(":{}", ar.currentline);
    out += ": in ";
    if (!loaded.empty()) {
      out += fmt::format("function '{}'", loaded);
    } else if (*ar.namewhat != '\0') {
      out += fmt::format("{} '{}'", ar.namewhat, ar.name);
    } else if (*ar.what == 'm') {
      out += "main chunk";
    } else {
      out += fmt::format("function <{}:{}>", ar.short_src, ar.linedefined);
    }
    if (ar.istailcall) out += "\n\t(...tail calls...)";
  }
  return out;
}

std::string QuotedLiteral(std::string_view text) {
  std::string q = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      q += '\\';
      q += ch;
    } else if (c < 0x20 || c >= 0x7f) {
      q += fmt::format("\\{:03}", c);  // three digits: a digit after it stays a digit
    } else {
      q += ch;
    }
  }
  return q + "\"";
}

int State::Print(lua_State* L) {
  std::string line = JoinedArguments(L, "\t");
  if (engine::Engine* e = engine::Engine::TryCurrent()) {
    e->log().Info(std::move(line));
  } else {
    std::fprintf(stdout, "%s\n", line.c_str());
  }
  return 0;
}

void State::ProtectedCall(int nargs, int nresults) {
  const int base = lua_gettop(L_) - nargs;  // the function's slot
  lua_pushcfunction(L_, &State::Traceback);
  lua_insert(L_, base);
  const int status = lua_pcall(L_, nargs, nresults, base);
  lua_remove(L_, base);
  if (status != LUA_OK) {
    std::string message;
    std::shared_ptr<const Ref> value;
    if (status == LUA_ERRMEM) {
      message = "not enough memory";
    } else if (lua_type(L_, -1) == LUA_TSTRING) {
      message = lua_tostring(L_, -1);
    } else {
      message = errorText_.empty() ? "(error object is not a string)" : std::move(errorText_);
      value = std::make_shared<const Ref>(L_, -1);
    }
    errorText_.clear();
    lua_pop(L_, 1);
    std::string trace = std::move(traceback_);
    traceback_.clear();
    throw Error(message, std::move(trace), std::move(value));
  }
}

void State::DoString(std::string_view code, const std::string& chunkName) {
  StackCheck check(L_);
  if (luaL_loadbuffer(L_, code.data(), code.size(), chunkName.c_str()) != LUA_OK) {
    std::string message = lua_tostring(L_, -1);
    lua_pop(L_, 1);
    throw Error(message, {});
  }
  ProtectedCall(0, 0);
}

void State::DoString(std::string_view code, const std::string& chunkName, const Table& env) {
  StackCheck check(L_);
  if (luaL_loadbuffer(L_, code.data(), code.size(), chunkName.c_str()) != LUA_OK) {
    std::string message = lua_tostring(L_, -1);
    lua_pop(L_, 1);
    throw Error(message, {});
  }
  env.Push(L_);
  if (lua_setupvalue(L_, -2, 1) == nullptr) lua_pop(L_, 1);  // _ENV is the chunk's first upvalue
  ProtectedCall(0, 0);
}

std::string State::SyntaxError(std::string_view code, const std::string& chunkName) const {
  StackCheck check(L_);
  const int status = luaL_loadbuffer(L_, code.data(), code.size(), chunkName.c_str());
  std::string message = status == LUA_OK ? std::string() : lua_tostring(L_, -1);
  lua_pop(L_, 1);
  return message;
}

Table State::Globals() const {
  lua_pushglobaltable(L_);
  Table t(L_, -1);
  lua_pop(L_, 1);
  return t;
}

Table State::NewTable() const {
  lua_newtable(L_);
  Table t(L_, -1);
  lua_pop(L_, 1);
  return t;
}

int State::Searcher(lua_State* L) {
  State& self = From(L);
  std::string name = luaL_checkstring(L, 1);
  std::string source;
  std::string failure;
  try {
    source = self.loader_(name);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) return luaL_error(L, "%s", failure.c_str());
  const std::string chunk = "@" + name;
  if (luaL_loadbuffer(L, source.data(), source.size(), chunk.c_str()) != LUA_OK) return lua_error(L);
  lua_pushstring(L, name.c_str());
  return 2;
}

void State::SetModuleLoader(ModuleLoader loader) {
  StackCheck check(L_);
  loader_ = std::move(loader);
  // package.searchers becomes {preload, ours}: a script is found in the archives or not at
  // all, never in the working folder or as a native library.
  lua_getglobal(L_, "package");
  lua_getfield(L_, -1, "searchers");
  lua_rawgeti(L_, -1, 1);
  lua_newtable(L_);
  lua_insert(L_, -2);
  lua_rawseti(L_, -2, 1);
  lua_pushcfunction(L_, &State::Searcher);
  lua_rawseti(L_, -2, 2);
  lua_setfield(L_, -3, "searchers");
  lua_pop(L_, 2);
}

void State::Tick() {
  queue_->Drain();
  lua_gc(L_, LUA_GCSTEP, 0);
}

const ClassInfo* State::FindDynamic(std::type_index type) const {
  auto it = dynamic_.find(type);
  return it == dynamic_.end() ? nullptr : it->second;
}

StackCheck::StackCheck(lua_State* L, int expectedChange)
    : L_(L), top_(lua_gettop(L)), change_(expectedChange), exceptions_(std::uncaught_exceptions()) {}

StackCheck::~StackCheck() {
#ifndef NDEBUG
  if (std::uncaught_exceptions() == exceptions_ && lua_gettop(L_) != top_ + change_) {
    std::fprintf(stderr, "Lua stack unbalanced: %d slots, expected %d\n", lua_gettop(L_) - top_, change_);
    assert(false && "Lua stack unbalanced");
  }
#endif
}

}  // namespace script
