/*
 * Loads templates through a cache keyed by the path as asked; the store owns each asset, and the
 * plain pointer a caller gets stays valid as long as the store does.
 */
#include "engine/Resources.h"

#include "engine/PackageFiles.h"

namespace engine {

TemplateAsset* Resources::Load(std::string_view path) {
  if (auto it = loaded_.find(path); it != loaded_.end()) return it->second.get();
  const std::string file = "Resources/" + std::string(path) + ".json";
  auto bytes = package_.Read(file);
  // A miss is not remembered, so the next call for this path asks the package again.
  if (!bytes) return nullptr;
  auto asset = TemplateAsset::Parse(std::string(path),
                                    std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  TemplateAsset* raw = asset.get();
  loaded_.emplace(std::string(path), std::move(asset));
  return raw;
}

}  // namespace engine
