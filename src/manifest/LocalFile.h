#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whole-file reads and writes in the data area. A file is replaced by writing its new bytes
// beside it under a temporary name and renaming that over it, so a kill at any moment leaves
// either the old file or the new one, never a torn one.
class LocalFile {
 public:
  // Appended to a file's name while its replacement is being written.
  static constexpr const char* kPartialSuffix = ".partial~";

  // The bytes of a regular file; throws std::runtime_error naming the file and the cause.
  static std::vector<uint8_t> Read(const std::string& path);
  // The same, or none (and the cause in `error`) instead of throwing.
  static std::optional<std::vector<uint8_t>> TryRead(const std::string& path, std::string* error = nullptr);
  static std::string ReadText(const std::string& path);
  // Creates the missing folders and replaces the file; throws std::runtime_error naming the
  // file and the system's error (a full disk, a read-only folder), and then the old file, if
  // any, is still there whole.
  static void Replace(const std::string& path, std::span<const uint8_t> bytes);
  static void Replace(const std::string& path, std::string_view text);
};
