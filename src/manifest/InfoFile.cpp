/*
 * Turns "key$value" text into an ordered vector of properties and back. Repeated keys stay
 * separate entries, since nothing here merges or refuses them.
 */
#include "manifest/InfoFile.h"

#include "manifest/ManifestError.h"
#include "manifest/ManifestText.h"

std::vector<InfoFile::Property> InfoFile::Parse(std::string_view text, std::string_view fileName) {
  std::vector<Property> properties;
  for (const ManifestText::Line& line : ManifestText::Lines(text)) {
    if (line.text.empty()) continue;
    const size_t first = line.text.find('$');
    if (first == std::string_view::npos) {
      throw ManifestError(fileName, line.number, "key", ManifestText::Quote(line.text) + " has no \"$\" after its key");
    }
    const size_t second = line.text.find('$', first + 1);
    // With "a$b$c" the signs are at 1 and 3, so the value is substr(2, 1), "b", and the rest is
    // dropped; with no second sign the value runs to the end of the line.
    const std::string_view value =
        line.text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    properties.push_back({std::string(ManifestText::Trim(line.text.substr(0, first))),
                          std::string(ManifestText::Trim(value)), line.number});
  }
  return properties;
}

std::string InfoFile::Write(const std::vector<Property>& properties) {
  std::string out;
  for (const Property& p : properties) out += p.key + "$" + p.value + "\n";
  return out;
}
