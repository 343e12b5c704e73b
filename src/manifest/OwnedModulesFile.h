#pragma once
#include <string>
#include <string_view>
#include <vector>

// owned_modules.txt: one module name per line, in no particular order. Every line read is a
// module, an empty one included; the default module is never written, it is owned anyway.
class OwnedModulesFile {
 public:
  static std::vector<std::string> Parse(std::string_view text);
  // Every module except `defaultModule`, one per line, each followed by a line break.
  static std::string Write(const std::vector<std::string>& modules, std::string_view defaultModule);
};
