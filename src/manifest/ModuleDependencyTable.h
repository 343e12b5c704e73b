#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The module-dependency table: "module:dependency|dependency" per line, direct dependencies
// only. The module is the trimmed text before the first ":", the list the trimmed text after
// it up to any second ":"; the names between the "|" are not trimmed.
class ModuleDependencyTable {
 public:
  using Entry = std::pair<std::string, std::vector<std::string>>;

  // The entries of the non-empty lines, in order. Throws ManifestError naming `fileName` on a
  // line without ":" or a module given a second line.
  static std::vector<Entry> Parse(std::string_view text, std::string_view fileName);
  static std::string Write(const std::vector<Entry>& entries);
};
