#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// version.txt and version_origin.txt: one unsigned 32-bit decimal number. Read with the white
// space around it removed; written as its digits alone, without a line break.
class VersionFile {
 public:
  // Throws ManifestError naming `fileName` when the text is not such a number.
  static uint32_t Parse(std::string_view text, std::string_view fileName);
  static std::string Write(uint32_t version);
};
