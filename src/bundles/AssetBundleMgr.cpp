/*
 * Finds, opens and counts the archives that scripts take assets from. A request becomes an archive
 * name of module, path and suffix; its dependencies are looked up in the table that
 * InitDependenceInfo fills from the manifest, then they and the archive get one more use each.
 * Opening looks in the updated files first and in the package second, and unscrambles the bytes.
 * The loaded archives and the dependency table live in AssetBundleState, which belongs to the
 * current engine, so dependencies are known only after InitDependenceInfo has run.
 */
#include "bundles/AssetBundleMgr.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <unordered_set>

#include "bundles/AssetBundleConfig.h"
#include "bundles/AssetBundleState.h"
#include "bundles/AssetBundleUtility.h"
#include "engine/ArchiveManifest.h"
#include "engine/Engine.h"
#include "common/DESEncrypt.h"
#include "manifest/LocalFile.h"
#include "manifest/SafePath.h"

namespace {

std::string Lower(std::string s) {
  // The unsigned char matters: tolower is undefined for the negative values a plain char can have.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A module and a path from a script make one archive name (or template path); one that could
// lead out of the archive folders opens nothing. Logs why and returns true for such a name.
bool Refused(const std::string& name, const char* what, const char* operation) {
  if (auto refusal = SafePath::Refusal(name, what)) {
    engine::Engine::Current().log().Warning(std::string(operation) + ": " + *refusal);
    return true;
  }
  return false;
}

// An empty module name counts as none given, so both fall back to the current module.
std::string ModuleOr(const std::optional<std::string>& moduleName) {
  return moduleName && !moduleName->empty() ? *moduleName : AssetBundleState::Current().currentModule;
}

// One more use of the archive `name`, opening it when it is not in the table. An entry whose
// archive did not open is tried again: the file may have arrived since (an update); so is one
// whose file an update replaced.
LoadedAssetBundle& Use(std::map<std::string, LoadedAssetBundle>& table, const std::string& name) {
  auto it = table.find(name);
  // Entered even when the archive does not open, because Release later lowers the count of a
  // dependency without asking whether it was open.
  if (it == table.end()) return table.emplace(name, LoadedAssetBundle(AssetBundleMgr::LoadAssetBundle(name))).first->second;
  LoadedAssetBundle& entry = it->second;
  ++entry.dependenceCount;
  // The old archive is dropped only now, at the next use; the empty pointer then makes the line
  // below open the new file. The entry and its count stay, so earlier users can still release it.
  if (entry.stale) {
    entry.Unload();
    entry.assetBundle.reset();
    entry.stale = false;
  }
  if (!entry.assetBundle) entry.assetBundle = AssetBundleMgr::LoadAssetBundle(name);
  return entry;
}

// One more use of the archive a caller asked for; unlike a dependency, one that does not open
// is not entered. Null when it is not open.
LoadedAssetBundle* UseRequested(std::map<std::string, LoadedAssetBundle>& table, const std::string& name) {
  if (!table.contains(name)) {
    auto archive = AssetBundleMgr::LoadAssetBundle(name);
    if (!archive) return nullptr;
    return &table.emplace(name, LoadedAssetBundle(std::move(archive))).first->second;
  }
  // The name may be here as a dependency that did not open, so it is tried again, and the result
  // can still be null.
  LoadedAssetBundle& entry = Use(table, name);
  return entry.assetBundle ? &entry : nullptr;
}

// One use fewer; at none left the archive closes unless it belongs to the default module.
void Release(std::map<std::string, LoadedAssetBundle>& table, const std::string& name) {
  auto it = table.find(name);
  if (it == table.end()) return;
  --it->second.dependenceCount;
  // Archives of the default module are counted too but stay open at zero, so the next use finds
  // them in the table. The others are closed only when the last use goes.
  if (StartsWith(name, "main/") || it->second.dependenceCount != 0) return;
  it->second.Unload();
  table.erase(it);
}

}  // namespace

AssetBundleState& AssetBundleState::Current() { return engine::Engine::Current().subsystems().Get<AssetBundleState>(); }

void AssetBundleMgr::ArchiveFilesChanged(const std::vector<std::string>& listPaths) {
  const std::unordered_set<std::string> changed(listPaths.begin(), listPaths.end());
  for (auto& [name, entry] : AssetBundleState::Current().loadedAssetBundles) {
    // Only marks the entry, so assets in use are not pulled away in the middle of an update; Use
    // does the replacing. The table keeps names as they were asked for, while files are opened in
    // lower case, hence Lower before the comparison.
    if (changed.contains(AssetBundleUtility::ListPathOf(Lower(name)))) entry.stale = true;
  }
}

const std::map<std::string, LoadedAssetBundle>& AssetBundleMgr::loaded() {
  return AssetBundleState::Current().loadedAssetBundles;
}

// Null means the manifest does not list the archive, which differs from an empty list. The pointer
// leads into the table and is invalid once InitDependenceInfo clears it.
const std::vector<std::string>* AssetBundleMgr::DependenciesOf(const std::string& bundleName) {
  const auto& table = AssetBundleState::Current().assetBundleDependencies;
  auto it = table.find(bundleName);
  return it == table.end() ? nullptr : &it->second;
}

std::string AssetBundleMgr::WithSuffix(std::string name) {
  const std::string suffix = AssetBundleConfig::SUFFIX;
  // "main/icons" becomes "main/icons.vbn", and a name that already ends so is kept. The size test
  // comes first because the subtraction would wrap round for a name shorter than the suffix.
  if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    name += suffix;
  }
  return name;
}

std::optional<std::string> AssetBundleMgr::GetPlatformName() { return AssetBundleUtility::GetCurrentPlatformName(); }

std::shared_ptr<engine::Archive> AssetBundleMgr::LoadAssetBundle(const std::string& bundleName) {
  if (Refused(bundleName, "the archive name", "LoadAssetBundle")) return nullptr;
  std::string error;
  // The reason for a failure is dropped here; a caller that wants it uses OpenAssetBundle.
  return OpenAssetBundle(bundleName, error);
}

std::shared_ptr<engine::Archive> AssetBundleMgr::OpenAssetBundle(const std::string& bundleName, std::string& error) {
  if (auto refusal = SafePath::Refusal(bundleName, "the archive name")) {
    error = "no archive: " + *refusal;
    return nullptr;
  }
  const std::string file = Lower(bundleName);
  std::optional<std::vector<uint8_t>> bytes;
  std::string path = AssetBundleUtility::GetAssetBundleFolder() + "/" + file;
  std::error_code ec;
  // A file in this folder hides the package's copy, which is how an updated archive wins. If it is
  // there but cannot be read, the package is not tried and the result is an error.
  if (std::filesystem::is_regular_file(path, ec)) {
    bytes = LocalFile::TryRead(path);
  } else {
    path = AssetBundleUtility::GetStreamingAssetBundleFolder() + "/" + file;
    bytes = engine::PackageFiles::ReadPath(path);
  }
  if (!bytes) {
    error = "no archive " + bundleName;
    return nullptr;
  }
  // Works in place, so it must come before the buffer is moved into the archive.
  DESEncrypt::DesDecrypt(*bytes);
  std::string why;
  auto archive = engine::Archive::Open(std::move(*bytes), &why);
  if (!archive) {
    // Wrong bytes after unscrambling are most often bytes scrambled with another key.
    const char* hint = why == "not an archive" ? " (scrambled with another key than this package's scrambler_key?)" : "";
    error = bundleName + " is there (" + path + ") but does not open: " + why + hint;
  }
  return archive;
}

engine::Asset* AssetBundleMgr::LoadAsset(engine::Archive& ab, const std::optional<std::string>& assetName) {
  // Without a name the archive's first asset is meant, which is how GetLuaAsset gets its script;
  // an empty archive gives null.
  if (!assetName || assetName->empty()) {
    const auto& names = ab.GetAllAssetNames();
    return names.empty() ? nullptr : ab.LoadAsset(names.front());
  }
  return ab.LoadAsset(*assetName);
}

engine::Asset* AssetBundleMgr::GetAsset(const std::string& paramName, const std::optional<std::string>& assetName,
                                        const std::optional<std::string>& moduleName) {
  const std::string module = ModuleOr(moduleName);
  for (const char* builtIn : {"ui/", "model/", "font/", "material/"}) {
    if (!StartsWith(paramName, builtIn)) continue;
    // These prefixes go to the engine's resources and not to an archive: "ui/button" in module
    // "main" loads "main/ui/button", with no suffix and no use counted.
    const std::string path = module + "/" + paramName;
    return Refused(path, "the template path", "GetAsset") ? nullptr : engine::Engine::Current().resources().Load(path);
  }
  const std::string key = WithSuffix(module + "/" + paramName);
  if (Refused(key, "the archive name", "GetAsset")) return nullptr;
  AssetBundleState& state = AssetBundleState::Current();
  auto& table = state.loadedAssetBundles;
  if (auto deps = state.assetBundleDependencies.find(key); deps != state.assetBundleDependencies.end()) {
    // The manifest lists each archive's dependencies once and without itself, so even a cycle
    // in it opens every archive once here.
    for (const std::string& dependency : deps->second) Use(table, dependency);
  }
  LoadedAssetBundle* entry = UseRequested(table, key);
  return entry != nullptr ? LoadAsset(*entry->assetBundle, assetName) : nullptr;
}

engine::Asset* AssetBundleMgr::GetLuaAsset(const std::string& paramName) {
  // The name already holds its module, so the current module plays no part, and no dependencies
  // are opened.
  const std::string key = WithSuffix(paramName);
  if (Refused(key, "the archive name", "GetLuaAsset")) return nullptr;
  auto& table = AssetBundleState::Current().loadedAssetBundles;
  LoadedAssetBundle* entry = UseRequested(table, key);
  return entry != nullptr ? LoadAsset(*entry->assetBundle, std::nullopt) : nullptr;
}

void AssetBundleMgr::UnLoadAssetBundle(const std::string& paramName, const std::optional<std::string>& moduleName) {
  const std::string key = WithSuffix(ModuleOr(moduleName) + "/" + paramName);
  AssetBundleState& state = AssetBundleState::Current();
  if (auto deps = state.assetBundleDependencies.find(key); deps != state.assetBundleDependencies.end()) {
    // Mirrors GetAsset: the same key and the same list, one use fewer for each. Names that are not
    // in the table are passed over.
    for (const std::string& dependency : deps->second) Release(state.loadedAssetBundles, dependency);
  }
  Release(state.loadedAssetBundles, key);
}

void AssetBundleMgr::UnLoadLuaAsset(const std::string& paramName, const std::optional<std::string>& moduleName) {
  const std::string key = WithSuffix(ModuleOr(moduleName) + "/" + paramName);
  auto& table = AssetBundleState::Current().loadedAssetBundles;
  auto it = table.find(key);
  if (it == table.end()) return;
  // Closes the archive whatever its count, even in the default module, so that the next
  // GetLuaAsset reads the file again.
  it->second.Unload();
  table.erase(it);
  engine::Engine::Current().log().Info("Lua asset unloaded:" + key);
}

std::shared_ptr<engine::Archive> AssetBundleMgr::LoadDependencyAssetBundle() {
  const std::string path = AssetBundleUtility::GetManifestPath();
  std::string error;
  // The manifest is opened as it lies on disk, without the unscrambling that OpenAssetBundle
  // applies to other archives.
  auto archive = engine::Archive::Open(LocalFile::Read(path), &error);
  if (!archive) throw std::runtime_error("the manifest " + path + " does not open: " + error);
  return archive;
}

void AssetBundleMgr::InitDependenceInfo() {
  auto& table = AssetBundleState::Current().assetBundleDependencies;
  // Cleared before loading, so after a failure the table is empty and does not describe an older
  // set of archives.
  table.clear();
  std::shared_ptr<engine::Archive> archive = LoadDependencyAssetBundle();
  // Unloads the manifest's archive on every way out, including the throws below. It is declared
  // before the manifest is used and runs at the end of the function, so the manifest stays valid
  // while its names are copied.
  struct Close {
    engine::Archive& a;
    ~Close() { a.Unload(); }
  } close{*archive};
  auto* manifest = dynamic_cast<engine::ArchiveManifest*>(archive->LoadAsset("assetbundlemanifest"));
  if (manifest == nullptr) {
    throw std::runtime_error("the manifest " + AssetBundleUtility::GetManifestPath() + " holds no assetbundlemanifest");
  }
  // Every name is a path the loader will open: all are checked before any is entered.
  std::vector<std::pair<std::string, std::vector<std::string>>> entries;
  for (const std::string& name : manifest->GetAllAssetBundles()) {
    // Throws at the first refused name: if the third of five is bad, the two before it are only in
    // `entries` and the table stays empty.
    SafePath::Check(name, "the manifest's archive");
    std::vector<std::string> dependencies = manifest->GetAllDependencies(name);
    for (const std::string& dependency : dependencies) SafePath::Check(dependency, "the manifest's archive");
    entries.emplace_back(name, std::move(dependencies));
  }
  for (auto& [name, dependencies] : entries) {
    // emplace keeps the first entry of a repeated name; the later one is only logged.
    if (!table.emplace(name, std::move(dependencies)).second) {
      engine::Engine::Current().log().Info("assetBundleDependency is dubplicated:" + name);
    }
  }
}
