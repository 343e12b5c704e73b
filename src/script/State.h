#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>

#include "script/ClassInfo.h"
#include "script/Error.h"
#include "script/Lua.h"
#include "script/Ref.h"

namespace script {

class ApiRecord;
class Table;

// The one Lua state of the host, with the standard libraries open, `print` sent to the
// engine's log, a traceback added to every error, and the classes bound into it. Main
// thread only.
class State {
 public:
  State();
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  lua_State* L() const { return L_; }
  static State& From(lua_State* L);
  // What has been bound into this state (Binder records it), for the editor definitions and
  // the API reference.
  ApiRecord& api() { return *api_; }
  const ApiRecord& api() const { return *api_; }
  const std::shared_ptr<RefQueue>& refQueue() const { return queue_; }

  // Runs a text chunk (in the global environment, or in `env`); a script error is thrown as
  // script::Error carrying the script's message and traceback.
  void DoString(std::string_view code, const std::string& chunkName = "chunk");
  void DoString(std::string_view code, const std::string& chunkName, const Table& env);

  // The compiler's message when the chunk does not compile ("name:3: '=' expected near
  // 'x'"), else empty; nothing runs.
  std::string SyntaxError(std::string_view code, const std::string& chunkName) const;

  Table Globals() const;
  Table NewTable() const;

  // The source of scripts for `require`, consulted after package.preload and instead of the
  // file system. It gets the module name (and may rename the chunk) and returns the source,
  // or throws to make that require fail in the calling script.
  using ModuleLoader = std::function<std::string(std::string& name)>;
  void SetModuleLoader(ModuleLoader loader);

  // What a state made for work off the main thread (a fresh state of its own) gets beyond
  // the standard libraries. The library is asked on the main thread, when the work starts,
  // for an installer that takes what it needs with it; the installer runs on the work's thread.
  using Installer = std::function<void(State&)>;
  using WorkerLibrary = std::function<Installer()>;
  void SetWorkerLibrary(WorkerLibrary library) { workerLibrary_ = std::move(library); }
  Installer WorkerInstaller() const { return workerLibrary_ ? workerLibrary_() : Installer(); }

  // The periodic clean-up: releases references dropped on other threads and lets the
  // collector take a step.
  void Tick();

  // Calls the function below `nargs` arguments on top of the stack under a traceback
  // handler; on error, throws script::Error with the stack as it was before the call.
  void ProtectedCall(int nargs, int nresults);

  // A script error about to be raised again (the value on top of the stack) keeps the
  // traceback it was first raised with: the handler of the protected call it reaches takes
  // `trace` instead of tracing from the point where host code raised it again.
  void KeepTraceback(lua_State* L, std::string trace);

  // Dynamic type lookup, so an object pushed through a base-class pointer gets the methods
  // of the class it really is when that class is bound.
  const ClassInfo* FindDynamic(std::type_index type) const;
  void RegisterDynamic(std::type_index type, const ClassInfo* info) { dynamic_[type] = info; }

 private:
  static int Traceback(lua_State* L);
  static int Panic(lua_State* L);
  static int Print(lua_State* L);
  static int Searcher(lua_State* L);

  lua_State* L_;
  std::unique_ptr<ApiRecord> api_;
  std::shared_ptr<RefQueue> queue_;
  std::string traceback_;
  std::string errorText_;  // the text of the last error value that was not a string
  std::string keptTrace_;
  ModuleLoader loader_;
  WorkerLibrary workerLibrary_;
  std::unordered_map<std::type_index, const ClassInfo*> dynamic_;
};

// The text forms (tostring) of the arguments of the running function, joined by `separator`.
std::string JoinedArguments(lua_State* L, std::string_view separator);
// The traceback of the script frames from `level` on (1: the function that called the running
// one), as luaL_traceback writes it but without the host's C functions:
// "stack traceback:\n\tmain/lua/net:12: in function 'connect'\n\t...". A deep stack shows its
// first and last frames.
std::string ScriptTraceback(lua_State* L, int level);
// A text as a Lua string literal that reads back as the same bytes: "a\"b\010".
std::string QuotedLiteral(std::string_view text);

// In debug builds, checks that a scope leaves the Lua stack as it found it.
class StackCheck {
 public:
  explicit StackCheck(lua_State* L, int expectedChange = 0);
  ~StackCheck();
  StackCheck(const StackCheck&) = delete;
  StackCheck& operator=(const StackCheck&) = delete;

 private:
  lua_State* L_;
  int top_;
  int change_;
  int exceptions_;
};

}  // namespace script
