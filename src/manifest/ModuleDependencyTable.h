#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The module-dependency table: "module:dependency|dependency" per line, direct dependencies
// only. The module is the trimmed text before the first ":", the list the trimmed text after
// it up to any second ":"; the names between the "|" are not trimmed. An empty list is no
// dependencies.
class ModuleDependencyTable {
 public:
  using Entry = std::pair<std::string, std::vector<std::string>>;

  // The entries of the non-empty lines, in order. Throws ManifestError naming `fileName` on a
  // line without ":", a module given a second line, or a module or dependency name that is not
  // one safe folder name (SafePath::NameProblem).
  static std::vector<Entry> Parse(std::string_view text, std::string_view fileName);
  static std::string Write(const std::vector<Entry>& entries);
};
