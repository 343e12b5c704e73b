#include "bundles/AssetBundleMgr.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bundles/AssetBundleConfig.h"
#include "bundles/AssetBundleUtility.h"
#include "common/DESEncrypt.h"
#include "engine/Engine.h"

std::string AssetBundleMgr::currentModule = AssetBundleMgr::DefaultModule;

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

std::map<std::string, AssetBundleMgr::LoadedAssetBundle>& AssetBundleMgr::loadedAssetBundles() {
  static std::map<std::string, LoadedAssetBundle> table;
  return table;
}

void AssetBundleMgr::Prepare() {
  // Every run owns just the default module: there is no module registry to join the
  // current module to the owned ones.
}

std::string AssetBundleMgr::WithSuffix(std::string name) {
  const std::string suffix = AssetBundleConfig::SUFFIX;
  if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    name += suffix;
  }
  return name;
}

std::shared_ptr<engine::Archive> AssetBundleMgr::LoadAssetBundle(const std::string& bundleName) {
  const std::string file = Lower(bundleName);
  std::optional<std::vector<uint8_t>> bytes;
  const std::string dataPath = AssetBundleUtility::GetAssetBundleFolder() + "/" + file;
  std::error_code ec;
  if (std::filesystem::is_regular_file(dataPath, ec)) {
    bytes = ReadWhole(dataPath);
  } else {
    bytes = engine::PackageFiles::ReadPath(AssetBundleUtility::GetStreamingAssetBundleFolder() + "/" + file);
  }
  if (!bytes) return nullptr;
  DESEncrypt::DesDecrypt(*bytes);
  return engine::Archive::Open(std::move(*bytes));
}

engine::Asset* AssetBundleMgr::LoadAsset(engine::Archive& ab, const std::optional<std::string>& assetName) {
  if (!assetName || assetName->empty()) {
    const auto& names = ab.GetAllAssetNames();
    return names.empty() ? nullptr : ab.LoadAsset(names.front());
  }
  return ab.LoadAsset(*assetName);
}

engine::Asset* AssetBundleMgr::GetLuaAsset(const std::string& paramName) {
  const std::string key = WithSuffix(paramName);
  auto& table = loadedAssetBundles();
  auto it = table.find(key);
  if (it != table.end()) {
    ++it->second.dependenceCount;
  } else {
    auto archive = LoadAssetBundle(key);
    if (!archive) return nullptr;
    it = table.emplace(key, LoadedAssetBundle(std::move(archive))).first;
  }
  if (!it->second.assetBundle) return nullptr;
  return LoadAsset(*it->second.assetBundle, std::nullopt);
}

void AssetBundleMgr::UnLoadLuaAsset(const std::string& paramName, const std::optional<std::string>& moduleName) {
  const std::string module = moduleName && !moduleName->empty() ? *moduleName : currentModule;
  const std::string key = WithSuffix(module + "/" + paramName);
  auto& table = loadedAssetBundles();
  auto it = table.find(key);
  if (it == table.end()) return;
  it->second.Unload();
  table.erase(it);
  engine::Engine::Current().log().Info("Lua asset unloaded:" + key);
}
