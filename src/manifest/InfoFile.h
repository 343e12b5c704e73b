#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The server's information file, info.txt: one "key$value" property per line, in an order
// that matters to its readers. The key is the text before the first "$", the value the text
// between the first and any second "$"; both trimmed.
class InfoFile {
 public:
  struct Property {
    std::string key;
    std::string value;
    size_t lineNumber = 0;
  };

  // The properties of the non-empty lines, in order. Throws ManifestError naming `fileName`
  // on a line without "$".
  static std::vector<Property> Parse(std::string_view text, std::string_view fileName);
  static std::string Write(const std::vector<Property>& properties);
};
