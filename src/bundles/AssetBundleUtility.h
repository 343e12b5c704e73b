#pragma once
#include <optional>
#include <string>

#include "engine/Application.h"

// Path rules of the shared file folder and the platform folder, and copying package files
// into the data area. The folder paths are computed once per pair of storage roots.
class AssetBundleUtility {
 public:
  static constexpr const char* fileFolderName = "File";
  static constexpr const char* fileName = "file.txt";

  static std::string GetFileFolder();                  // {data}/File
  static std::string GetAssetBundleFolder();           // {data}/File/{platform}
  static std::string GetStreamingAssetBundleFolder();  // {package}/File/{platform}
  static std::string GetManifestPath();                // {data}/File/{platform}/{platform}

  // None on a platform without its own folder (a Linux desktop, the editors): the folder
  // paths then end in an empty component.
  static std::optional<std::string> GetPlatformName(engine::RuntimePlatform platform);
  static std::optional<std::string> GetCurrentPlatformName();

  static void CheckAndCopyFileFromStreamingAsset(const std::string& fileName);
  static void CopyFileFromStreamingAsset(const std::string& fileName, const std::string& filePath);
};
