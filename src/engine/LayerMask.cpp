/*
 * Translates between layer names and bit numbers through a fixed table, where a name's position is
 * its layer.
 */
#include "engine/LayerMask.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, LayerMask::kLayers> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers are stored as "", so without this test an empty name would match layer 3.
  if (name.empty()) return -1;
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayers) return {};
  return std::string(kNames[static_cast<size_t>(layer)]);
}

LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
  LayerMask mask;
  for (const auto& name : names) {
    const int layer = NameToLayer(name);
    // "Water" (4) and "UI" (5) give 0x10 | 0x20 = 0x30; a repeated name changes nothing.
    if (layer >= 0) mask.value |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
