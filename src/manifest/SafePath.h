#pragma once
#include <optional>
#include <string>
#include <string_view>

// The one check for paths and names that come from outside the program (a downloaded or
// packaged file list, module names used as folder names, archive names from a manifest, the
// entries of an initial pack) before anything is read, written or deleted because of them.
// A path is refused when it is empty, absolute (a leading "/" or "\", a drive such as "C:"),
// holds a NUL, ends in a separator, or has a ".." component with either separator, so that
// it always names a file inside the folder it is joined to.
class SafePath {
 public:
  // Why the relative path is refused, or none when it is safe.
  static std::optional<std::string> Problem(std::string_view path);
  // The same for a name that must be one folder or file name: also no separator, not ".".
  static std::optional<std::string> NameProblem(std::string_view name);

  // "<what> <quoted path> is refused: <problem>", or none when the path is safe: for callers
  // that report by value.
  static std::optional<std::string> Refusal(std::string_view path, std::string_view what);

  // Throw std::runtime_error with that text.
  static void Check(std::string_view path, std::string_view what);
  static void CheckName(std::string_view name, std::string_view what);
};
