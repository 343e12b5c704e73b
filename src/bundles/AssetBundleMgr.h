#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bundles/LoadedAssetBundle.h"
#include "engine/Archive.h"
#include "engine/Asset.h"

// The archive loader and the module registry. Archives are found by name in the data area
// (where updates put them) or else the package area, unscrambled, opened after the archives
// they depend on, and kept in one table with a use count. Modules are the parts of the
// content a player owns: "main" always, others added and removed by the scripts, each with
// the modules it depends on. All state belongs to the running engine; main thread only.
class AssetBundleMgr {
 public:
  using LoadedAssetBundle = ::LoadedAssetBundle;

  // --- modules ---

  static std::string GetDefaultModule();
  static void SetDefaultModule(const std::string& module);
  static std::string GetCurrentModule();
  static void SetCurrentModule(const std::string& module);

  // Start-up: the current module joins the owned modules.
  static void Prepare();
  // The default module counts as owned whether listed or not.
  static bool HasModule(const std::optional<std::string>& module);
  // Adds a module without its dependencies, check or save; false for none, "" or an owned one.
  static bool DirectlyAddModule(const std::optional<std::string>& module);
  // Adds a module with its direct dependencies and starts its update check.
  static bool TryAddModule(const std::optional<std::string>& module);
  // Removes an owned module (not the default one) with the dependencies no other owned module
  // lists, saves the owned modules and deletes the files they had downloaded.
  static bool RemoveModule(const std::optional<std::string>& module);
  static void AddModuleDependency(const std::string& module_name);
  static void RemoveModuleDependency(const std::string& module_name);
  // One level: the direct dependencies of every module owned now.
  static void RefreshModuleDependency();
  // {data}/owned_modules.txt, the default module left out; replaced whole, never torn.
  static void SaveOwnedModules();
  static void SaveOwnedModulesFile(const std::string& file, const std::vector<std::string>& modules);
  // The owned modules become the lines of {data}/owned_modules.txt; a missing file raises.
  static void LoadOwnedModules();
  // Deletes the module's files named by {data}/File/file.txt; the list itself stays.
  static void RemoveModuleFiles(const std::string& module);
  // The dependency table from the archive "module_dependency.vbn" (its first asset's text).
  static void LoadModuleDependencyInfo();
  // The dependency table from its text. Malformed text raises and leaves the table as it was.
  static void LoadModuleDependencyInfoByText(const std::string& text);
  // The owned modules in the order they were added.
  static std::vector<std::string> OwnedModules();
  static std::vector<std::string> ModuleDependencies(const std::string& module);
  // What TryAddModule calls to start a module's update check (set by the program).
  static void SetUpdateCheck(std::function<void(const std::string& module)> check);

  // --- archives ---

  // Does nothing; kept as a step of start-up.
  static void Init() {}
  // An asset by path: "atlas/terrain" with module "main" is archive main/atlas/terrain.vbn,
  // opened after the archives the manifest says it depends on; each use is counted. Paths
  // under "ui/", "model/", "font/" and "material/" are the built-in templates instead.
  // Null when the archive or the asset is missing.
  static engine::Asset* GetAsset(const std::string& paramName, const std::optional<std::string>& assetName = std::nullopt,
                                 const std::optional<std::string>& moduleName = std::nullopt);
  // The first asset of one script's archive ("main/lua/main" -> main/lua/main.vbn).
  static engine::Asset* GetLuaAsset(const std::string& paramName);
  // Releases one use of an archive and of each archive it depends on; at no use left an
  // archive outside "main/" closes, while the default module's archives stay open.
  static void UnLoadAssetBundle(const std::string& paramName, const std::optional<std::string>& moduleName = std::nullopt);
  // Closes a script's archive at once, whatever its count.
  static void UnLoadLuaAsset(const std::string& paramName, const std::optional<std::string>& moduleName = std::nullopt);
  // Rebuilds the archives' dependencies from the manifest archive in the data area; a missing
  // manifest raises and leaves the table empty.
  static void InitDependenceInfo();
  // Finds, reads, unscrambles and opens one archive; no table entry is made. Null when the
  // file is in neither area or is not an archive.
  static std::shared_ptr<engine::Archive> LoadAssetBundle(const std::string& bundleName);
  // The same, saying in `error` why there is none: no such file, or a file that does not open.
  static std::shared_ptr<engine::Archive> OpenAssetBundle(const std::string& bundleName, std::string& error);
  // The named asset, or the first one when the name is empty.
  static engine::Asset* LoadAsset(engine::Archive& ab, const std::optional<std::string>& assetName);
  // The manifest archive of the data area, not scrambled; a missing file raises.
  static std::shared_ptr<engine::Archive> LoadDependencyAssetBundle();
  static std::optional<std::string> GetPlatformName();
  static std::string GetTypeName() { return "standalone_windows"; }

  // The update replaced or deleted these files (list paths below File/): the archives opened
  // from them are read again at their next use, so new scripts and assets take effect.
  static void ArchiveFilesChanged(const std::vector<std::string>& listPaths);

  static const std::map<std::string, LoadedAssetBundle>& loaded();
  static const std::vector<std::string>* DependenciesOf(const std::string& bundleName);

  // name + ".vbn" unless it ends so already.
  static std::string WithSuffix(std::string name);
};
