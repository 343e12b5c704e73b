/*
 * Converts an archive manifest to and from JSON and works out everything one archive depends on.
 * Parse turns each kind of malformed input into std::runtime_error, so callers need not know the
 * JSON library's exceptions.
 */
#include "engine/ArchiveManifest.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace engine {

std::unique_ptr<ArchiveManifest> ArchiveManifest::Parse(std::string name, std::string_view json) {
  // The last argument turns exceptions off: bad syntax yields a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("archive manifest is not a JSON object");
  std::vector<std::string> archives;
  std::map<std::string, std::vector<std::string>> dependencies;
  try {
    archives = doc.at("archives").get<std::vector<std::string>>();
    if (doc.contains("dependencies")) {
      dependencies = doc.at("dependencies").get<std::map<std::string, std::vector<std::string>>>();
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("archive manifest is malformed: ") + e.what());
  }
  return std::make_unique<ArchiveManifest>(std::move(name), std::move(archives), std::move(dependencies));
}

std::string ArchiveManifest::Write(const std::vector<std::string>& archives,
                                   const std::map<std::string, std::vector<std::string>>& dependencies) {
  nlohmann::json doc;
  doc["archives"] = archives;
  doc["dependencies"] = dependencies;
  return doc.dump(1);
}

std::vector<std::string> ArchiveManifest::GetAllDependencies(const std::string& archive) const {
  std::vector<std::string> out;
  // Seeding the set with the starting archive ends cycles and keeps it out of its own result: if a
  // needs b and b needs a, the answer for a is just b.
  std::set<std::string> seen{archive};
  std::vector<std::string> pending{archive};
  while (!pending.empty()) {
    // The newest archive is expanded first, so the result is not a load order: with a needing b
    // and c, b needing d and c needing e, it is b, c, e, d.
    std::string current = std::move(pending.back());
    pending.pop_back();
    auto it = dependencies_.find(current);
    if (it == dependencies_.end()) continue;
    for (const auto& dep : it->second) {
      if (seen.insert(dep).second) {
        out.push_back(dep);
        pending.push_back(dep);
      }
    }
  }
  return out;
}

}  // namespace engine
