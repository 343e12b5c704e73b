#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EventChannel.h"
#include "host/ScriptFolder.h"
#include "script/Function.h"
#include "script/State.h"
#include "script/Table.h"

// The host of the one Lua state: the loader that turns a require name into script source,
// the environments of the main script and the configuration chunk, and the one event channel
// to the scripts. Main thread only.
class LuaManager {
 public:
  // The per-frame functions the main script defines; an undefined one is an empty handle.
  struct EntryPoints {
    script::Function<void()> start;
    script::Function<void()> update;
    script::Function<void()> lateUpdate;
    script::Function<void()> ondestroy;
  };

  // Creates the state (with every binding installed and the loader registered) on first use.
  static LuaManager& Instance();
  // What installs the script face of every subsystem into a new state; set by the program.
  static void SetBindingsInstaller(std::function<void(script::State&)> installer);
  // The development mode: scripts come from this folder's plain files instead of the
  // archives (none: the archives, as in every package for players).
  static void SetScriptFolder(std::shared_ptr<ScriptFolder> folder);
  static ScriptFolder* scriptFolder();

  // The state; null after Release.
  script::State* luaEnv() const { return luaenv.get(); }
  script::Table Global() const;

  // Builds the configuration and script environments (both fall through to the globals),
  // runs "require 'main/lua/main'" in the script environment and returns its entry points;
  // the main script's onevent becomes the event channel. Script errors are thrown.
  EntryPoints RunMainEntry(script::Table& scriptEnv);
  // The entry points as the script environment holds them now (after a reload); the event
  // channel follows the current onevent.
  EntryPoints EntryPointsOf(const script::Table& scriptEnv);

  // Runs a loaded module's script again through the hot-fix path, as require runs it:
  // globals it defines are replaced, and when both the old and the new run gave a table, the
  // old table (which other modules hold from their require) takes every field of the new one,
  // so their next call runs the new code. A script error leaves the module as it was and is
  // thrown.
  void ReloadModule(const std::string& name);

  // Runs "__require 'main/lua/config'" with the configuration environment.
  void LoadConfig();
  // Runs a chunk named "chunk" in the global environment; nothing for an empty text.
  void DoString(const std::optional<std::string>& str);
  void DoHotFix(const std::optional<std::string>& str) { DoString(str); }
  // Disposes of the state; every later use of it fails.
  void Release();
  // A fresh state in place of the old one, and no event channel (tests; a host restarting
  // its scripts).
  void Restart();

  // The source of a script for require: the text of the first asset of its archive.
  static std::string CustomLoader(std::string& name);
  // What require reads: the script folder's file in the development mode, else CustomLoader.
  static std::string LoadScript(std::string& name);

  // Calls the scripts' onevent with the event name and arguments, at once. Events sent before
  // the main entry has run are dropped. A script error is thrown to the sender.
  template <class... Args>
  static void SendEventToLua(Args&&... args) {
    if (!s_luaEvent.valid()) return;
    s_luaEvent(std::forward<Args>(args)...);
  }
  // The same with arguments of the engine's event channel, which the main entry connects here
  // so that code below the host reaches the scripts too.
  static void SendEventToLua(const std::string& name, const std::vector<engine::EventChannel::Arg>& args);
  static bool eventChannelOpen() { return s_luaEvent.valid(); }

  script::Table config;

 private:
  LuaManager();
  void Create();

  std::unique_ptr<script::State> luaenv;
  static script::Function<void()> s_luaEvent;
};
