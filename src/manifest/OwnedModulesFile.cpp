/*
 * Converts between module names and text with one name per line; Write keeps order and duplicates,
 * but a round trip loses the default module.
 */
#include "manifest/OwnedModulesFile.h"

#include "manifest/ManifestText.h"

std::vector<std::string> OwnedModulesFile::Parse(std::string_view text) {
  std::vector<std::string> modules;
  for (const ManifestText::Line& line : ManifestText::Lines(text)) modules.emplace_back(line.text);
  return modules;
}

std::string OwnedModulesFile::Write(const std::vector<std::string>& modules, std::string_view defaultModule) {
  std::string out;
  for (const std::string& m : modules) {
    if (m == defaultModule) continue;
    out += m;
    out += '\n';
  }
  return out;
}
