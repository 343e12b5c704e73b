#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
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

  // MD5 as 32 lower-case hex digits. GetMd5 throws "md5file() fail, error:" + the cause.
  static std::string GetMd5(const std::string& file);
  static std::string GetMd5ByBuffer(std::span<const uint8_t> buffer);
  // CRC-32 (IEEE 802.3, reflected) of a file as upper-case hex without leading zeros;
  // throws when the file cannot be read.
  static std::string GetCRC32(const std::string& paramPath);
  // The standard CRC-32 table (zlib's).
  static const std::array<uint32_t, 256>& Crc32Table();
};
