/*
 * Reads a file list into entries and turns entries or raw lines back into text. Parse takes the
 * numbered lines, splits each at the bars, checks the fields and stops at the first bad one with a
 * ManifestError, so a caller gets the whole list or nothing. Each entry keeps its raw line beside
 * the parsed fields, and Write puts out that raw line, so changing a parsed field does not change
 * what is written.
 */
#include "manifest/FileList.h"

#include <fmt/format.h>

#include <unordered_map>

#include "manifest/ManifestError.h"
#include "manifest/ManifestText.h"
#include "manifest/SafePath.h"

std::string FileListEntry::Format(std::string_view module, std::string_view contentDigest, std::string_view path,
                                  int32_t length, std::string_view servedDigest) {
  return fmt::format("{}|{}|{}|{}|{}", module, contentDigest, path, length, servedDigest);
}

// The checks run in this order, so a value ending in a line feed is reported for its line break,
// not for its white space. An empty value passes all three.
std::optional<std::string> FileListEntry::FieldProblem(std::string_view value) {
  if (value.find('|') != std::string_view::npos) return "it holds \"|\", which separates the fields of a list line";
  if (value.find_first_of("\r\n") != std::string_view::npos) return "it holds a line break, which ends a list line";
  if (ManifestText::Trim(value) != value) return "it begins or ends with white space, which list readers trim away";
  return std::nullopt;
}

std::vector<FileListEntry> FileList::Parse(std::string_view text, std::string_view fileName,
                                           const ModuleFilter& counts) {
  static constexpr const char* kFields[] = {"module", "content digest", "path", "length", "served digest"};
  std::vector<FileListEntry> entries;
  std::unordered_map<std::string, size_t> paths;    // path -> line number
  std::unordered_map<std::string, size_t> digests;  // content digest -> line number
  for (const ManifestText::Line& line : ManifestText::Lines(text)) {
    if (line.text.empty()) continue;
    std::vector<std::string_view> fields;
    size_t start = 0;
    // Splits at every bar, so n bars give n + 1 fields and a trailing bar gives an empty last one.
    for (;;) {
      const size_t bar = line.text.find('|', start);
      fields.push_back(ManifestText::Trim(line.text.substr(start, bar == std::string_view::npos ? bar : bar - start)));
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
    // There is at least one field here, so the index stays between 1 and 4 and names the first
    // field missing: "a|b|c" has 3 fields and is reported for kFields[3], "length".
    if (fields.size() < 5) {
      throw ManifestError(fileName, line.number, kFields[fields.size()],
                          "missing (the line has " + std::to_string(fields.size()) + " of 5 fields)");
    }
    FileListEntry e;
    e.line = std::string(line.text);
    e.lineNumber = line.number;
    e.module = std::string(fields[0]);
    e.contentDigest = std::string(fields[1]);
    e.path = std::string(fields[2]);
    const auto length = ManifestText::Signed32(fields[3]);
    if (!length) {
      throw ManifestError(fileName, line.number, kFields[3],
                          ManifestText::Quote(fields[3]) + " is not a signed 32-bit decimal number");
    }
    e.length = *length;
    e.servedDigest = std::string(fields[4]);
    if (auto problem = SafePath::Problem(e.path)) {
      throw ManifestError(fileName, line.number, kFields[2], ManifestText::Quote(e.path) + " is refused: " + *problem);
    }
    // Paths must be unique across all modules, whatever the filter says, since the entries share
    // one file folder.
    if (auto [it, fresh] = paths.emplace(e.path, line.number); !fresh) {
      throw ManifestError(fileName, line.number, kFields[2],
                          ManifestText::Quote(e.path) + " is listed already on line " + std::to_string(it->second));
    }
    // A digest in a line the filter turns down is not recorded either, so it cannot clash with a
    // later accepted line.
    if (!counts || counts(e.module)) {
      if (auto [it, fresh] = digests.emplace(e.contentDigest, line.number); !fresh) {
        throw ManifestError(fileName, line.number, kFields[1],
                            ManifestText::Quote(e.contentDigest) + " is listed already on line " +
                                std::to_string(it->second));
      }
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string FileList::Write(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += '\n';
  }
  return out;
}

std::string FileList::Write(const std::vector<FileListEntry>& entries) {
  std::string out;
  for (const FileListEntry& e : entries) {
    out += e.line;
    out += '\n';
  }
  return out;
}
