#pragma once
#include <cstdint>
#include <span>
#include <string>

// The two file helpers the update code shares.
class FileTool {
 public:
  // Creates the folder that would hold the file, with any missing parents; nothing for an
  // empty path or a path without a folder part.
  static void CreateDirectory(const std::string& filePath);
  // Creates or truncates the file and writes the bytes; throws with the path on failure.
  static void CreatFile(const std::string& filePath, std::span<const uint8_t> bytes);
};
