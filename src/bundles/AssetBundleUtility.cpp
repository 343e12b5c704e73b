#include "bundles/AssetBundleUtility.h"

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"

namespace {

struct CachedPaths {
  std::string dataRoot;
  std::string packageRoot;
  std::string fileFolder;
  std::string assetBundleFolder;
  std::string streamingBundleFolder;
  std::string manifestPath;
};

// The paths depend only on the two roots, so they are built once for each pair of roots
// (one pair in a real run; tests make a fresh pair per engine).
const CachedPaths& Paths() {
  static CachedPaths cache;
  const engine::Paths& roots = engine::Engine::Current().paths();
  if (cache.fileFolder.empty() || cache.dataRoot != roots.persistentDataPath() ||
      cache.packageRoot != roots.streamingAssetsPath()) {
    const std::string platform = AssetBundleUtility::GetCurrentPlatformName().value_or("");
    cache.dataRoot = roots.persistentDataPath();
    cache.packageRoot = roots.streamingAssetsPath();
    cache.fileFolder = cache.dataRoot + "/" + AssetBundleUtility::fileFolderName;
    cache.assetBundleFolder = cache.fileFolder + "/" + platform;
    cache.streamingBundleFolder = cache.packageRoot + "/" + AssetBundleUtility::fileFolderName + "/" + platform;
    cache.manifestPath = cache.assetBundleFolder + "/" + platform;
  }
  return cache;
}

}  // namespace

std::string AssetBundleUtility::GetFileFolder() { return Paths().fileFolder; }
std::string AssetBundleUtility::GetAssetBundleFolder() { return Paths().assetBundleFolder; }
std::string AssetBundleUtility::GetStreamingAssetBundleFolder() { return Paths().streamingBundleFolder; }
std::string AssetBundleUtility::GetManifestPath() { return Paths().manifestPath; }

std::optional<std::string> AssetBundleUtility::GetPlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::OSXPlayer: return "OSX";
    case engine::RuntimePlatform::WindowsPlayer: return "Windows";
    case engine::RuntimePlatform::IPhonePlayer: return "iOS";
    case engine::RuntimePlatform::Android: return "Android";
    case engine::RuntimePlatform::WebGLPlayer: return "WebGL";
    case engine::RuntimePlatform::LinuxPlayer: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> AssetBundleUtility::GetCurrentPlatformName() {
  return GetPlatformName(engine::Engine::Current().application().platform());
}

void AssetBundleUtility::CheckAndCopyFileFromStreamingAsset(const std::string& name) {
  const std::string target = engine::Engine::Current().paths().persistentDataPath() + "/" + name;
  if (!std::filesystem::exists(target)) CopyFileFromStreamingAsset(name, target);
}

void AssetBundleUtility::CopyFileFromStreamingAsset(const std::string& name, const std::string& filePath) {
  const auto& package = engine::Engine::Current().packageFiles();
  // A missing source delivers no bytes, and an empty file is written, as callers expect.
  const std::vector<uint8_t> bytes = package.Read(name).value_or(std::vector<uint8_t>{});
  const std::filesystem::path target(filePath);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + filePath);
}
