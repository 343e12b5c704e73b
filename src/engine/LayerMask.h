#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A set of the 32 object layers, one bit each. The engine names the built-in layers; the
// others have no name.
struct LayerMask {
  static constexpr int kLayers = 32;
  static constexpr uint32_t kEverything = 0xffffffffu;

  uint32_t value = 0;

  friend bool operator==(const LayerMask&, const LayerMask&) = default;
  bool Contains(int layer) const { return layer >= 0 && layer < kLayers && (value >> layer & 1u) != 0; }

  // -1 for a name that is not a layer.
  static int NameToLayer(std::string_view name);
  // "" for a layer without a name.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
