// The helpers of the Lua states that background items run in, off the main thread:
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
#include "manifest/SafePath.h"
#include "script/Binder.h"
#include "update/IOManager.h"
#include "update/LzmaHelper.h"

namespace {

// Where the installer leaves what the helpers need, out of the scripts' reach.
constexpr const char* kContext = "outpost.BackgroundWork";

struct Context {
  std::string dataPath;
  uint64_t maxContainerBytes;
};

Context ContextOf(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kContext);
  lua_getfield(L, -1, "dataPath");
  lua_getfield(L, -2, "maxContainerBytes");
  Context c{lua_tostring(L, -2), static_cast<uint64_t>(lua_tointeger(L, -1))};
  lua_pop(L, 3);
  return c;
}

script::Bytes ReadFile(lua_State* L, const std::string& relative) {
  SafePath::Check(relative, "BackgroundWork.ReadFile: the path");
  const std::filesystem::path file = std::filesystem::path(ContextOf(L).dataPath) / relative;
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(file, ec)) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = std::move(bytes).str();
  return script::Bytes(text.begin(), text.end());
}

script::Bytes UnzipBuffer(lua_State* L, const script::Bytes& bytes) {
  return LzmaHelper::UnzipBuffer(bytes, false, ContextOf(L).maxContainerBytes);
}

std::string Md5(const script::Bytes& bytes) { return AssetBundleUtility::GetMd5ByBuffer(bytes); }

}  // namespace

script::State::Installer LuaUpdateWorkLibrary() {
  const Context context{engine::Engine::Current().paths().persistentDataPath(),
                        IOManager::Instance().downloadSettings().max_container_bytes};
  return [context](script::State& state) {
    lua_State* L = state.L();
    lua_createtable(L, 0, 2);
    lua_pushlstring(L, context.dataPath.data(), context.dataPath.size());
    lua_setfield(L, -2, "dataPath");
    lua_pushinteger(L, static_cast<lua_Integer>(context.maxContainerBytes));
    lua_setfield(L, -2, "maxContainerBytes");
    lua_setfield(L, LUA_REGISTRYINDEX, kContext);
    script::Binder(state)
        .Namespace("BackgroundWork")
        .Constant("dataPath", context.dataPath)
        .Function<&ReadFile>("ReadFile")
        .Function<&UnzipBuffer>("UnzipBuffer")
        .Function<&Md5>("GetMd5ByBuffer");
  };
}
