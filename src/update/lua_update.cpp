// The helpers of the Lua states that background items run in, off the main thread:
//   BackgroundWork.dataPath                 the data area
//   BackgroundWork.ReadFile(path)           a file of the data area (a relative path), as bytes
//   BackgroundWork.UnzipBuffer(bytes)       a compressed container's content
//   BackgroundWork.GetMd5ByBuffer(bytes)    32 lower-case hexadecimal digits
#include "update/lua_update.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bundles/AssetBundleUtility.h"
#include "engine/Engine.h"
#include "script/Binder.h"
#include "update/IOManager.h"
#include "update/LzmaHelper.h"

namespace {

std::string DataPath() { return engine::Engine::Current().paths().persistentDataPath(); }

script::Bytes ReadFile(const std::string& relative) {
  const std::filesystem::path path(relative);
  bool outside = path.is_absolute() || path.has_root_name();
  for (const auto& part : path) outside = outside || part == "..";
  if (relative.empty() || outside) throw std::invalid_argument("not a path inside the data area: " + relative);
  const std::filesystem::path file = std::filesystem::path(DataPath()) / path;
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(file, ec)) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = std::move(bytes).str();
  return script::Bytes(text.begin(), text.end());
}

script::Bytes UnzipBuffer(const script::Bytes& bytes) {
  return LzmaHelper::UnzipBuffer(bytes, false, IOManager::Instance().downloadSettings().max_container_bytes);
}

std::string Md5(const script::Bytes& bytes) { return AssetBundleUtility::GetMd5ByBuffer(bytes); }

}  // namespace

void RegisterLuaUpdateWork(script::State& state) {
  script::Binder(state)
      .Namespace("BackgroundWork")
      .Constant("dataPath", DataPath())
      .Function<&ReadFile>("ReadFile")
      .Function<&UnzipBuffer>("UnzipBuffer")
      .Function<&Md5>("GetMd5ByBuffer");
}
