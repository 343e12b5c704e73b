/*
 * Reads and writes lines of the form module:dependency|dependency, keeping their order. Parse
 * checks the module name, then each dependency, then whether the module was seen before, and
 * throws on the first problem, so no partial table is returned. It does not ask whether a
 * dependency has a line of its own. Write joins the names as they stand, without checks.
 */
#include "manifest/ModuleDependencyTable.h"

#include <unordered_map>

#include "manifest/ManifestError.h"
#include "manifest/ManifestText.h"
#include "manifest/SafePath.h"

std::vector<ModuleDependencyTable::Entry> ModuleDependencyTable::Parse(std::string_view text,
                                                                       std::string_view fileName) {
  std::vector<Entry> entries;
  std::unordered_map<std::string, size_t> seen;  // module -> line number
  for (const ManifestText::Line& line : ManifestText::Lines(text)) {
    if (line.text.empty()) continue;
    const size_t colon = line.text.find(':');
    if (colon == std::string_view::npos) {
      throw ManifestError(fileName, line.number, "module",
                          ManifestText::Quote(line.text) + " has no \":\" after its module");
    }
    std::string module(ManifestText::Trim(line.text.substr(0, colon)));
    // Module names become folder names and owned_modules.txt lines: a name that could lead out
    // of the archive folders makes the whole table malformed.
    if (auto problem = SafePath::NameProblem(module)) {
      throw ManifestError(fileName, line.number, "module", ManifestText::Quote(module) + " is refused: " + *problem);
    }
    // Text after a second colon is ignored: "a:b|c:x" gives the list "b|c".
    const size_t second = line.text.find(':', colon + 1);
    const std::string_view list = ManifestText::Trim(
        line.text.substr(colon + 1, second == std::string_view::npos ? std::string_view::npos : second - colon - 1));
    // "pvp:" is a module without dependencies (what Write gives for one), not a dependency
    // on a module without a name.
    std::vector<std::string> names;
    // An empty list never enters the loop; otherwise it ends at the piece with no bar after it. A
    // trailing bar, as in "b|", leaves an empty last name, which goes to NameProblem like the
    // others.
    for (size_t start = 0; !list.empty();) {
      const size_t bar = list.find('|', start);
      std::string name(list.substr(start, bar == std::string_view::npos ? bar : bar - start));
      if (auto problem = SafePath::NameProblem(name)) {
        throw ManifestError(fileName, line.number, "dependency",
                            ManifestText::Quote(name) + " of " + ManifestText::Quote(module) + " is refused: " + *problem);
      }
      names.push_back(std::move(name));
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
    // emplace copies the module name and leaves an earlier entry alone, so it->second is the first
    // line's number and module can still be moved below.
    if (auto [it, fresh] = seen.emplace(module, line.number); !fresh) {
      throw ManifestError(fileName, line.number, "module",
                          ManifestText::Quote(module) + " has a line already (line " + std::to_string(it->second) + ")");
    }
    entries.emplace_back(std::move(module), std::move(names));
  }
  return entries;
}

std::string ModuleDependencyTable::Write(const std::vector<Entry>& entries) {
  std::string out;
  for (const auto& [module, dependencies] : entries) {
    out += module + ":";
    for (size_t i = 0; i < dependencies.size(); ++i) {
      if (i > 0) out += '|';
      out += dependencies[i];
    }
    out += '\n';
  }
  return out;
}
