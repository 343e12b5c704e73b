#pragma once
#include <map>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace engine {

// The manifest of a set of archives: every archive's name, and for each the archives it
// depends on, directly or not. Stored in an archive as JSON:
//   {"archives": ["main/a.vbn", ...], "dependencies": {"main/a.vbn": ["main/b.vbn"], ...}}
class ArchiveManifest : public Asset {
 public:
  ArchiveManifest(std::string name, std::vector<std::string> archives,
                  std::map<std::string, std::vector<std::string>> dependencies)
      : Asset(std::move(name)), archives_(std::move(archives)), dependencies_(std::move(dependencies)) {}

  // Throws std::runtime_error when the text is not such a manifest.
  static std::unique_ptr<ArchiveManifest> Parse(std::string name, std::string_view json);
  static std::string Write(const std::vector<std::string>& archives,
                           const std::map<std::string, std::vector<std::string>>& dependencies);

  const std::vector<std::string>& GetAllAssetBundles() const { return archives_; }
  // Every archive `archive` needs, its dependencies' dependencies included, each once.
  std::vector<std::string> GetAllDependencies(const std::string& archive) const;

 private:
  std::vector<std::string> archives_;
  std::map<std::string, std::vector<std::string>> dependencies_;
};

}  // namespace engine
