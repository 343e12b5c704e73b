/*
 * Judges paths and names by their text alone, without asking the file system. Problem is the base
 * test, and NameProblem runs it first and then adds the rules for a single name. Refusal, Check
 * and CheckName build one message from the reason, which is either returned or thrown.
 */
#include "manifest/SafePath.h"

#include <stdexcept>

#include "manifest/ManifestText.h"

std::optional<std::string> SafePath::Problem(std::string_view path) {
  // Has to come first, because front() and back() are undefined on an empty view.
  if (path.empty()) return "it is empty";
  if (path.find('\0') != std::string_view::npos) return "it holds a NUL character";
  if (path.front() == '/' || path.front() == '\\') return "it is absolute";
  // A drive ("C:") makes the path absolute on Windows.
  if (path.size() >= 2 && path[1] == ':') return "it names a drive";
  if (path.back() == '/' || path.back() == '\\') return "it names a folder";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    // Whole components are compared: "a/../b" gives "a", then "..", and is refused, while "a..b"
    // is one component and passes.
    if (path.substr(start, end - start) == "..") return "it leaves its folder (\"..\")";
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> SafePath::NameProblem(std::string_view name) {
  if (auto problem = Problem(name)) return problem;
  if (name.find_first_of("/\\") != std::string_view::npos) return "it is not a single name";
  if (name == ".") return "it names its own folder";
  return std::nullopt;
}

namespace {
std::string Refused(std::string_view path, std::string_view what, const std::string& problem) {
  return std::string(what) + " " + ManifestText::Quote(path) + " is refused: " + problem;
}
}  // namespace

std::optional<std::string> SafePath::Refusal(std::string_view path, std::string_view what) {
  if (auto problem = Problem(path)) return Refused(path, what, *problem);
  return std::nullopt;
}

void SafePath::Check(std::string_view path, std::string_view what) {
  if (auto refusal = Refusal(path, what)) throw std::runtime_error(*refusal);
}

void SafePath::CheckName(std::string_view name, std::string_view what) {
  if (auto problem = NameProblem(name)) throw std::runtime_error(Refused(name, what, *problem));
}
