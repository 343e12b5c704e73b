#pragma once
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "bundles/AssetBundleConfig.h"
#include "bundles/LoadedAssetBundle.h"

// What AssetBundleMgr keeps for one run of the engine (engine::Subsystems): the owned
// modules and their dependencies, the open archives and the archives' dependencies.
struct AssetBundleState {
  std::string DefaultModule = AssetBundleConfig::DEFAULT_MODULE;
  std::string currentModule = DefaultModule;
  // In the order they were added, which is the order owned_modules.txt is written in.
  std::vector<std::string> ownedModules;
  std::unordered_map<std::string, std::vector<std::string>> moduleDependency;

  std::map<std::string, LoadedAssetBundle> loadedAssetBundles;
  std::unordered_map<std::string, std::vector<std::string>> assetBundleDependencies;

  // Starts the update check for a module that was just added.
  std::function<void(const std::string& module)> updateCheck;

  static AssetBundleState& Current();
};
