#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/Application.h"

// Path rules of the shared file folder and the platform folder, copying package files into
// the data area, and the digests. The folder paths are worked out once per run.
//
// On a platform without a folder name (a Linux desktop) the archives lie in the file folder
// itself ({data}/File/main/lua/main.vbn, list path main/lua/main.vbn) and the manifest is
// File/manifest with its companion File/manifest.manifest.
class AssetBundleUtility {
 public:
  static constexpr const char* fileFolderName = "File";
  static constexpr const char* fileName = "file.txt";

  static std::string GetFileFolder();                  // {data}/File
  static std::string GetAssetBundleFolder();           // {data}/File/{platform}
  static std::string GetStreamingAssetBundleFolder();  // {package}/File/{platform}
  static std::string GetManifestPath();                // {data}/File/{platform}/{platform}
  // The manifest below either root: "File/Android/Android", or "File/manifest".
  static std::string GetManifestRelativePath();
  // The manifest archive's own name: the platform's, or "manifest".
  static std::string ManifestName();
  // The file-list path of an archive: "Android/main/a.vbn", or "main/a.vbn".
  static std::string ListPathOf(const std::string& archive);

  // None on a platform without its own folder (a Linux desktop, the editors): the folder
  // paths then end in an empty component.
  static std::optional<std::string> GetPlatformName(engine::RuntimePlatform platform);
  static std::optional<std::string> GetCurrentPlatformName();

  // Copies {package}/fileName to {data}/fileName unless the data area has that file.
  static void CheckAndCopyFileFromStreamingAsset(const std::string& fileName);
  // Replaces filePath (never torn) with the package file's bytes: none when it is missing.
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
