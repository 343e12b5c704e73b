/*
 * Owns the Lua state and connects it to the rest of the program: script sources come in through a
 * loader, engine events go out to the scripts' onevent. The state gets its bindings and loader in
 * Create; RunMainEntry then builds the environments, runs the main script and opens the event
 * channel, and it has to come before LoadConfig, which uses the config table made there. Handles
 * into the state are let go before it closes. ReloadModule swaps in new code while keeping the
 * table other modules already hold.
 */
#include "host/LuaManager.h"

#include <stdexcept>

#include "bundles/AssetBundleMgr.h"
#include "engine/Engine.h"
#include "engine/ScriptReset.h"
#include "engine/TextAsset.h"

script::Function<void()> LuaManager::s_luaEvent;

namespace {
// A static inside the function exists from its first use, whatever the order of start-up. The
// installer must be set before the first Instance(), whose constructor already calls it.
std::function<void(script::State&)>& Installer() {
  static std::function<void(script::State&)> installer;
  return installer;
}

std::shared_ptr<ScriptFolder>& Folder() {
  static std::shared_ptr<ScriptFolder> folder;
  return folder;
}

script::Function<void()> FunctionIn(const script::Table& env, const char* name) {
  lua_State* L = env.L();
  env.Push(L);
  lua_getfield(L, -1, name);  // through the environment's fall-through to the globals
  script::Function<void()> f;
  // Any other value, nil included, leaves the handle empty, so callers test valid() before a call.
  if (lua_isfunction(L, -1)) f = script::Function<void()>(L, -1);
  lua_pop(L, 2);
  return f;
}
}  // namespace

LuaManager& LuaManager::Instance() {
  static LuaManager s_Instance;
  return s_Instance;
}

void LuaManager::SetBindingsInstaller(std::function<void(script::State&)> installer) {
  Installer() = std::move(installer);
}

void LuaManager::SetScriptFolder(std::shared_ptr<ScriptFolder> folder) { Folder() = std::move(folder); }
ScriptFolder* LuaManager::scriptFolder() { return Folder().get(); }

std::string LuaManager::LoadScript(std::string& name) {
  // With a folder set, a script missing there is an error; the archives are not tried.
  if (ScriptFolder* folder = scriptFolder()) return folder->Load(name);
  return CustomLoader(name);
}

LuaManager::LuaManager() { Create(); }

void LuaManager::Create() {
  luaenv = std::make_unique<script::State>();
  if (Installer()) Installer()(*luaenv);
  luaenv->SetModuleLoader(&LuaManager::LoadScript);
}

namespace {
void ConnectEngineEvents(bool connect) {
  engine::Engine* e = engine::Engine::TryCurrent();
  if (e == nullptr) return;
  if (connect) {
    // The lambda captures nothing and finds the current state at each event, so it holds no
    // reference to a state that Release has closed.
    e->events().Connect([](const std::string& name, const std::vector<engine::EventChannel::Arg>& args) {
      LuaManager::SendEventToLua(name, args);
    });
  } else {
    e->events().Disconnect();
  }
}
}  // namespace

void LuaManager::SendEventToLua(const std::string& name, const std::vector<engine::EventChannel::Arg>& args) {
  // The handle is tested first: an event sent before the main entry ran returns here without
  // creating the state through Instance().
  if (!s_luaEvent.valid() || !Instance().luaenv) return;
  script::State& state = *Instance().luaenv;
  lua_State* L = state.L();
  s_luaEvent.Push(L);
  script::Stack<std::string>::Push(L, name);
  for (const auto& arg : args) script::Stack<engine::EventChannel::Arg>::Push(L, arg);
  // The event name counts as an argument: two values in args make three, and no results are kept.
  state.ProtectedCall(1 + static_cast<int>(args.size()), 0);
}

void LuaManager::Restart() {
  Release();
  Create();
}

void LuaManager::Release() {
  // Disconnected first, so that engine events sent during the clean-up no longer reach the
  // scripts.
  ConnectEngineEvents(false);
  // Everything that holds the old state's functions and tables lets go while it is open.
  engine::ScriptReset::Run();
  s_luaEvent = {};
  config = {};
  luaenv.reset();
}

script::Table LuaManager::Global() const {
  if (!luaenv) throw std::logic_error("the Lua state has been released");
  return luaenv->Globals();
}

std::string LuaManager::CustomLoader(std::string& name) {
  engine::Asset* asset = AssetBundleMgr::GetLuaAsset(name);
  // The cast gives null for a missing asset as well as for one of another type; the code below
  // tells the two apart for the message.
  if (auto* text = dynamic_cast<engine::TextAsset*>(asset)) return text->text();
  const std::string archive = AssetBundleMgr::WithSuffix(name);
  std::string why;
  if (asset != nullptr) {
    why = archive + " holds no script: its first asset is not text";
  } else if (AssetBundleMgr::OpenAssetBundle(archive, why)) {
    why = archive + " holds no assets";
  }
  throw std::runtime_error("cannot load script '" + name + "': " + why);
}

LuaManager::EntryPoints LuaManager::RunMainEntry(script::Table& scriptEnv) {
  if (!luaenv) throw std::logic_error("the Lua state has been released");
  script::State& state = *luaenv;
  config = state.NewTable();
  scriptEnv = state.NewTable();
  {
    // One metatable whose __index is the global table serves both environments; the host
    // keeps no reference to it.
    script::Table fallThrough = state.NewTable();
    // Reads of an unknown name go on to the globals, while a plain assignment in an environment
    // stays in that environment.
    fallThrough.Set("__index", state.Globals());
    config.SetMetatable(fallThrough);
    scriptEnv.SetMetatable(fallThrough);
  }
  // "=": messages name the chunk as it is, "MainEntry:1:", not [string "MainEntry"]:1:.
  state.DoString("require 'main/lua/main'", "=MainEntry", scriptEnv);
  EntryPoints entry = EntryPointsOf(scriptEnv);
  // Connected only after the main script has run, so a script error thrown above leaves this step
  // undone.
  ConnectEngineEvents(true);
  return entry;
}

LuaManager::EntryPoints LuaManager::EntryPointsOf(const script::Table& scriptEnv) {
  EntryPoints entry{FunctionIn(scriptEnv, "start"), FunctionIn(scriptEnv, "update"), FunctionIn(scriptEnv, "lateUpdate"),
                    FunctionIn(scriptEnv, "ondestroy")};
  // Without an onevent the handle becomes empty, which closes the channel until a later call finds
  // one.
  s_luaEvent = FunctionIn(scriptEnv, "onevent");
  return entry;
}

void LuaManager::ReloadModule(const std::string& name) {
  if (!luaenv) throw std::logic_error("the Lua state has been released");
  lua_State* L = luaenv->L();
  // The table require itself keeps (package.loaded may have been replaced by a script).
  auto loaded = [L] { lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE); };
  loaded();
  lua_getfield(L, -1, name.c_str());
  // Holds the old value while the module's entry is cleared, for the restore on failure and for
  // the merge.
  script::Ref old(L, -1);
  lua_pop(L, 2);
  const std::string quoted = script::QuotedLiteral(name);
  try {
    // With its entry cleared, require runs the script again instead of returning the stored value.
    // The name is quoted as a literal so that a quote or backslash in it cannot end the string
    // early.
    DoHotFix("package.loaded[" + quoted + "] = nil\nrequire(" + quoted + ")");
  } catch (const std::exception&) {
    // The failed run left the entry cleared or changed; the old value goes back so that later
    // requires still find the module.
    loaded();
    old.Push(L);
    lua_setfield(L, -2, name.c_str());
    lua_pop(L, 1);
    throw;
  }
  loaded();
  lua_getfield(L, -1, name.c_str());
  old.Push(L);
  // The stack is now loaded, new, old. If the script returned the same table again, there is
  // nothing to copy.
  if (lua_istable(L, -1) && lua_istable(L, -2) && !lua_rawequal(L, -1, -2)) {
    lua_pushnil(L);
    // Each turn copies the key, because rawset consumes one and lua_next needs the other to go on.
    // The raw set bypasses a __newindex of the old table. Fields that only the old table has stay
    // in it.
    while (lua_next(L, -3) != 0) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, -4);
    }
    lua_setfield(L, -3, name.c_str());  // the old table stays the module
    lua_pop(L, 2);
  } else {
    // Without two distinct tables to merge, what require stored stands as the module.
    lua_pop(L, 3);
  }
}

void LuaManager::LoadConfig() {
  if (!luaenv) throw std::logic_error("the Lua state has been released");
  luaenv->DoString("__require 'main/lua/config'", "=CONFIG", config);
}

void LuaManager::DoString(const std::optional<std::string>& str) {
  // Tested before the state, so an empty text does nothing even after Release.
  if (!str || str->empty()) return;
  if (!luaenv) throw std::logic_error("the Lua state has been released");
  luaenv->DoString(*str, "=chunk");
}
