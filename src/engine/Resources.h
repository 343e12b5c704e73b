#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/TemplateAsset.h"

namespace engine {

class PackageFiles;

// The built-in resource store: scene-object templates shipped in the package's "Resources"
// folder, asked for by path without extension ("main/ui/login/logo" is the file
// Resources/main/ui/login/logo.json). Each is read once and kept for the run.
class Resources {
 public:
  explicit Resources(const PackageFiles& package) : package_(package) {}

  // The template, or null when the package has none at that path. A file that is not a
  // template raises std::runtime_error naming it.
  TemplateAsset* Load(std::string_view path);

 private:
  const PackageFiles& package_;
  std::map<std::string, std::unique_ptr<TemplateAsset>, std::less<>> loaded_;
};

}  // namespace engine
