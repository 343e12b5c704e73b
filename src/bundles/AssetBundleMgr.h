#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Asset.h"

// Opens archives by name from the data area (where updates put them) or else the package
// area, unscrambles them, and keeps every archive it opened for a caller in one table with a
// use count.
class AssetBundleMgr {
 public:
  class LoadedAssetBundle {
   public:
    explicit LoadedAssetBundle(std::shared_ptr<engine::Archive> bundle) : assetBundle(std::move(bundle)) {}
    // Closes the archive and destroys every asset loaded from it.
    void Unload() {
      if (assetBundle) assetBundle->Unload();
    }
    std::shared_ptr<engine::Archive> assetBundle;
    int dependenceCount = 1;
  };

  static constexpr const char* DefaultModule = "main";

  // Does nothing; kept as a step of start-up.
  static void Init() {}
  // Start-up: the current module joins the owned modules.
  static void Prepare();

  // Finds, reads, unscrambles and opens one archive; no table entry is made. Null when the
  // file is in neither area or is not an archive.
  static std::shared_ptr<engine::Archive> LoadAssetBundle(const std::string& bundleName);
  // The named asset, or the first one when the name is empty.
  static engine::Asset* LoadAsset(engine::Archive& ab, const std::optional<std::string>& assetName);
  // The first asset of one script's archive ("main/lua/main" -> main/lua/main.vbn).
  static engine::Asset* GetLuaAsset(const std::string& paramName);
  // Closes a script's archive at once, whatever its count.
  static void UnLoadLuaAsset(const std::string& paramName, const std::optional<std::string>& moduleName = std::nullopt);

  static const std::map<std::string, LoadedAssetBundle>& loaded() { return loadedAssetBundles(); }
  static std::string currentModule;

  // name + ".vbn" unless it ends so already.
  static std::string WithSuffix(std::string name);

 private:
  static std::map<std::string, LoadedAssetBundle>& loadedAssetBundles();
};
