#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads files of the package area through SDL's file layer, which also reaches the assets
// packed inside an Android package. Paths are relative to the package root.
class PackageFiles {
 public:
  explicit PackageFiles(std::string root) : root_(std::move(root)) {}

  std::optional<std::vector<uint8_t>> Read(std::string_view relativePath) const;
  bool Exists(std::string_view relativePath) const;
  std::string FullPath(std::string_view relativePath) const;
  // Reads any path through SDL's file layer (absolute, or an Android asset name).
  static std::optional<std::vector<uint8_t>> ReadPath(const std::string& path);

 private:
  std::string root_;
};

}  // namespace engine
