#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of a file list (file.txt): module|content digest|path|length|served digest, each
// field trimmed; fields after the fifth are ignored.
struct FileListEntry {
  std::string line;  // as read, untrimmed: lines travel between lists unchanged
  size_t lineNumber = 0;
  std::string module;         // empty: belongs to every installation
  std::string contentDigest;  // compared between lists as text
  std::string path;           // below the file folder and the server's base URL
  int32_t length = 0;         // bytes to download, for progress
  std::string servedDigest;   // MD5 of the served bytes, 32 lower-case hex digits

  // The line for these fields, as the content builder writes it.
  static std::string Format(std::string_view module, std::string_view contentDigest, std::string_view path,
                            int32_t length, std::string_view servedDigest);
  // Why a value cannot be one field of a line and read back the same, or none: readers split
  // the line at "|", the text at CR and LF, and trim white space at both ends of a field.
  static std::optional<std::string> FieldProblem(std::string_view value);
};

// The file list: what the data area, the package or the server holds. One reader and one
// writer for every copy of it.
class FileList {
 public:
  // Which lines count for the digest check: those of modules the player owns.
  using ModuleFilter = std::function<bool(const std::string& module)>;

  // Every non-empty line in order. Throws ManifestError naming `fileName`, the line and the
  // field on a line with fewer than five fields, a length that is no signed 32-bit number, an
  // unsafe path (SafePath), a path listed twice, or a content digest listed twice among the
  // lines `counts` accepts (all lines when it is empty).
  static std::vector<FileListEntry> Parse(std::string_view text, std::string_view fileName,
                                          const ModuleFilter& counts = {});
  // The lines, each followed by a line break.
  static std::string Write(const std::vector<std::string>& lines);
  static std::string Write(const std::vector<FileListEntry>& entries);
};
