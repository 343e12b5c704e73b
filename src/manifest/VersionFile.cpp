/*
 * Converts a version number to and from text, working out a line for the error only once the
 * number has failed to parse.
 */
#include "manifest/VersionFile.h"

#include <algorithm>

#include "manifest/ManifestError.h"
#include "manifest/ManifestText.h"

uint32_t VersionFile::Parse(std::string_view text, std::string_view fileName) {
  if (auto version = ManifestText::Unsigned32(text)) return *version;
  // The line the number should be on: the first one that holds anything.
  const std::string_view trimmed = ManifestText::Trim(text);
  const size_t before = trimmed.empty() ? 0 : static_cast<size_t>(trimmed.data() - text.data());
  const auto breaks = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(before), '\n');
  throw ManifestError(fileName, 1 + static_cast<size_t>(breaks), "version",
                      ManifestText::Quote(trimmed) + " is not an unsigned 32-bit decimal number");
}

std::string VersionFile::Write(uint32_t version) { return std::to_string(version); }
