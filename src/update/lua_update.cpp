// The update's script face (FileUpdateMgr, engine.WebRequest), and the helpers of the Lua states
// that background items run in, off the main thread:
//   BackgroundWork.dataPath                 the data area
//   BackgroundWork.ReadFile(path)           a file of the data area (a relative path), as bytes
//   BackgroundWork.UnzipBuffer(bytes)       a compressed container's content
//   BackgroundWork.GetMd5ByBuffer(bytes)    32 lower-case hexadecimal digits
#include "update/lua_update.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bundles/AssetBundleUtility.h"
#include "engine/Engine.h"
#include "engine/WebRequest.h"
#include "script/Binder.h"
#include "script/Function.h"
#include "update/FileUpdateMgr.h"
#include "update/IOManager.h"
#include "update/LzmaHelper.h"

namespace {

// Where the installer leaves what the helpers need, out of the scripts' reach.
constexpr const char* kContext = "outpost.BackgroundWork";

// What the helpers need from the engine, copied in advance so that they do not reach for
// main-thread objects while running on a background thread.
struct Context {
  std::string dataPath;
  uint64_t maxContainerBytes;
};

// Reads back the table that the installer stored, so the installer must have run in this state
// first. The table and its two values are on the stack at the end, and popping three leaves the
// stack as it was found.
Context ContextOf(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kContext);
  lua_getfield(L, -1, "dataPath");
  lua_getfield(L, -2, "maxContainerBytes");
  // The path is copied into a std::string before the pop, because Lua owns the memory that
  // lua_tostring returns.
  Context c{lua_tostring(L, -2), static_cast<uint64_t>(lua_tointeger(L, -1))};
  lua_pop(L, 3);
  return c;
}

script::Bytes ReadFile(lua_State* L, const std::string& relative) {
  const std::filesystem::path path(relative);
  // has_root_name also catches a Windows path such as "C:a.txt", which names a drive without being
  // absolute.
  bool outside = path.is_absolute() || path.has_root_name();
  // Compares whole components: "a/../b" is refused even though it would stay inside, while "a..b"
  // is an ordinary name.
  for (const auto& part : path) outside = outside || part == "..";
  if (relative.empty() || outside) throw std::invalid_argument("not a path inside the data area: " + relative);
  const std::filesystem::path file = std::filesystem::path(ContextOf(L).dataPath) / path;
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  // On some platforms a folder opens as a stream without an error, so it is ruled out separately.
  if (!in || std::filesystem::is_directory(file, ec)) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  // For an empty file this insertion sets the output stream's fail bit, but str() still returns
  // "", so the script gets empty bytes and no error.
  bytes << in.rdbuf();
  const std::string text = std::move(bytes).str();
  return script::Bytes(text.begin(), text.end());
}

// The size limit comes from the stored context and not from the script's arguments. The content is
// returned as decoded, without unscrambling.
script::Bytes UnzipBuffer(lua_State* L, const script::Bytes& bytes) {
  return LzmaHelper::UnzipBuffer(bytes, false, ContextOf(L).maxContainerBytes);
}

std::string Md5(const script::Bytes& bytes) { return AssetBundleUtility::GetMd5ByBuffer(bytes); }

// Plain functions over a const object, in the form that the Property bindings below take. Text and
// bytes are returned by value.
std::string RequestUrl(const engine::WebRequest& r) { return r.url(); }
std::string RequestError(const engine::WebRequest& r) { return r.error(); }
std::string RequestText(const engine::WebRequest& r) { return r.text(); }
script::Bytes RequestBytes(const engine::WebRequest& r) { return r.bytes(); }
bool RequestDone(const engine::WebRequest& r) { return r.isDone(); }
int64_t RequestCode(const engine::WebRequest& r) { return r.responseCode(); }
bool NeedUpdate(const FileUpdateMgr& m) { return m.needUpdate(); }
std::string Url(const FileUpdateMgr& m) { return m.url; }
std::string Module(const FileUpdateMgr& m) { return m.module; }
int32_t TotalCount(const FileUpdateMgr& m) { return m.totalCount; }
int32_t TotalSize(const FileUpdateMgr& m) { return m.totalSize; }
uint32_t FinishedCount(const FileUpdateMgr& m) { return m.finished_count; }

}  // namespace

// Call it on the main thread: it reads the engine's paths and IOManager here, once. An installer
// keeps the limit it was made with, so SetDownloadSettings must come before this call to have an
// effect on it.
script::State::Installer LuaUpdateWorkLibrary() {
  const Context context{engine::Engine::Current().paths().persistentDataPath(),
                        IOManager::Instance().downloadSettings().max_container_bytes};
  // Captured by value, so the installer can run later and on another thread without reaching back
  // to the engine.
  return [context](script::State& state) {
    lua_State* L = state.L();
    lua_createtable(L, 0, 2);
    lua_pushlstring(L, context.dataPath.data(), context.dataPath.size());
    // Each setfield pops the value just pushed, which is why the table is at -2 both times; the
    // last one pops the table itself and leaves the stack balanced.
    lua_setfield(L, -2, "dataPath");
    lua_pushinteger(L, static_cast<lua_Integer>(context.maxContainerBytes));
    lua_setfield(L, -2, "maxContainerBytes");
    lua_setfield(L, LUA_REGISTRYINDEX, kContext);
    // The dataPath constant is there for scripts to read; ReadFile goes by the registry copy.
    script::Binder(state)
        .Namespace("BackgroundWork")
        .Constant("dataPath", context.dataPath)
        .Function<&ReadFile>("ReadFile", {"relative"})
        .Function<&UnzipBuffer>("UnzipBuffer", {"bytes"})
        .Function<&Md5>("GetMd5ByBuffer", {"bytes"});
  };
}

// Binds the request type under "engine" as a value and the manager as a class without a namespace,
// which scripts reach through its Instance property.
void RegisterLuaUpdate(script::State& state) {
  // The finished request a fetch hands to a script: a copy of the handle, readable at leisure.
  script::Binder(state)
      .Namespace("engine")
      .ValueType<engine::WebRequest>("WebRequest")
      .Property<&RequestUrl>("url")
      .Property<&RequestError>("error")
      .Property<&RequestText>("text")
      .Property<&RequestBytes>("bytes")
      .Property<&RequestDone>("isDone")
      .Property<&RequestCode>("responseCode");
  // The manager's state is bound through the reader functions above, with no setter given for it;
  // scripts change it by calling methods such as CheckUpdate and StartUpdate.
  script::Binder(state)
      .Class<FileUpdateMgr>("FileUpdateMgr")
      .StaticProperty<&FileUpdateMgr::SharedInstance>("Instance")
      .Method<&FileUpdateMgr::CheckUpdate>("CheckUpdate", {"paramUrl", "parammodule"})
      .Method<&FileUpdateMgr::StartUpdate>("StartUpdate")
      .Method<&FileUpdateMgr::CheckIfNeedUpdate>("CheckIfNeedUpdate")
      .Method<&FileUpdateMgr::TryLoadModuleDependencyBeforeFileInfo>("TryLoadModuleDependencyBeforeFileInfo")
      .Method<&FileUpdateMgr::GetAppStatus>("GetAppStatus")
      .Method<&FileUpdateMgr::GetAppVersion>("GetAppVersion")
      .Method<&FileUpdateMgr::DownloadUrlFile>("DownloadUrlFile", {"fileUrl", "action"})
      .Method<&FileUpdateMgr::LoadReplayFile>("LoadReplayFile")
      .Method<&FileUpdateMgr::CheckUpdate_OnlyForTest>("CheckUpdate_OnlyForTest")
      .Method<&FileUpdateMgr::CompareOldFile>("CompareOldFile")
      .Method<&FileUpdateMgr::Dispose>("Dispose")
      .StaticMethod<&FileUpdateMgr::GetUrlWithVer>("GetUrlWithVer")
      .Property<&NeedUpdate>("needUpdate")
      .Property<&Url>("url")
      .Property<&Module>("module")
      .Property<&TotalCount>("totalCount")
      .Property<&TotalSize>("totalSize")
      .Property<&FinishedCount>("finished_count");
}
