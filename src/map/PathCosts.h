#pragma once
#include <array>
#include <cstdint>

#include "map/WrappingMath.h"

// The cost tables of one troop class: cost by terrain code and boat cost by boat level. A
// search carries its own copy, so nothing it reads can change or go away while it runs.
struct PathCosts {
  std::array<int32_t, 100> terrain{};
  std::array<int32_t, 3> boat{};

  // Terrain 4 is water: with a boat the boat's cost replaces the terrain's. The record was
  // checked, so the code and the level are inside the tables.
  int32_t CellCost(int32_t terrainCode, int32_t boatLevel, int32_t extraCost) const {
    int32_t base = terrainCode == 4 && boatLevel >= 1 ? boat[static_cast<size_t>(boatLevel)]
                                                      : terrain[static_cast<size_t>(terrainCode)];
    return wrapping::Add(base, extraCost);
  }
};
