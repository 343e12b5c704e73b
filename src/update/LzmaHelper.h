#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "update/DownloadSettings.h"

// The two LZMA containers the update travels in.
//
// The single-file container: 5 bytes of LZMA properties, the uncompressed size as 8 bytes
// little-endian (all ones: unknown, the stream then ends with an end marker), the raw LZMA
// stream.
//
// The initial pack: 5 bytes of properties shared by every entry, then entries until the end:
// the uncompressed size (8 bytes little-endian), the name length N (1 byte), N bytes of name
// (one byte per character, a relative path beginning with "/" or "\"), and the entry's raw
// LZMA stream, followed at once by the next entry.
//
// Decoding errors are thrown as std::runtime_error; a truncated or corrupted container never
// reads or writes out of bounds. Sizes above `maxBytes` are refused before any allocation.
class LzmaHelper {
 public:
  // Told about entries of an initial pack that are skipped, with the reason.
  using Reporter = std::function<void(const std::string& text)>;

  // With `decrypt`, the decoded bytes are unscrambled with the archive scrambler (DESEncrypt).
  static std::vector<uint8_t> UnzipBuffer(std::span<const uint8_t> buffer, bool decrypt = false,
                                          uint64_t maxBytes = DownloadSettings::kDefaultMaxContainerBytes);
  // Replaces destPath with the decoded content of oriPath.
  static void Unzip(const std::string& oriPath, const std::string& destPath,
                    uint64_t maxBytes = DownloadSettings::kDefaultMaxContainerBytes);
  // Decodes the file in place; on failure the file stays as it was and no "__zip" file is left.
  static void UnzipToSameNameFile(const std::string& path,
                                  uint64_t maxBytes = DownloadSettings::kDefaultMaxContainerBytes);

  struct UnpackReport {
    size_t written = 0;
    std::vector<std::string> refused;  // names that would leave the target folder
  };
  // Unpacks an initial pack into destPath. An entry whose name SafePath refuses (absolute, a
  // ".." component, a NUL, ...) is decoded, not written, and reported. Errors name the entry.
  static UnpackReport UnzipMemory(std::istream& inStream, const std::string& destPath, const Reporter& report = {},
                                  uint64_t maxEntryBytes = DownloadSettings::kDefaultMaxContainerBytes);

  // The compressors write the known size and no end marker.
  static std::vector<uint8_t> ZipBuffer(std::span<const uint8_t> data, uint32_t preset = 6);
  static void Zip(const std::string& oriPath, const std::string& destPath, uint32_t preset = 6);
  static void ZipToSameNameFile(const std::string& path, uint32_t preset = 6);
  // Every file below the folder, in name order, as one initial pack at destPath.
  static void ZipFolder(const std::string& folder, const std::string& destPath, uint32_t preset = 6);
};
