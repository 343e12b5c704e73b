#pragma once
#include <cstdint>
#include <random>

#include "map/PathRequest.h"
#include "map/TroopPathFinder.h"

namespace reference {

// Random route requests for comparing searches: uniform terrain (many equal-cost ties),
// random terrain, walls, water with and without boats, extra costs, ordering penalties,
// every direction, tight and loose cost ceilings, starts next to, far from and outside the
// grid, impassable targets. A request carries one target (tx, ty).
struct GeneratedRequest {
  int32_t width = 0;
  int32_t height = 0;
  PathRequest request;
};

struct GeneratorShape {
  int32_t minSide = 1;  // grid sides are drawn from minSide to maxSide, mostly small
  int32_t maxSide = 64;
  bool fixedSize = false;  // always maxSide x minSide instead
  // Uniform terrain only: one passable code on every cell, no extra costs, no penalties, a
  // passable target. The searches there sort open lists full of equal keys.
  bool uniformTerrain = false;
};

GeneratedRequest RandomRequest(std::mt19937_64& rng, const GeneratorShape& shape = {});

// A finder with its tables filled, outside any scene: what the searches of generated
// requests are costed with.
const TroopPathFinder& FinderTables();

// The same request with a list of `targets` random targets instead of tx, ty.
void GiveTargetList(GeneratedRequest& generated, int targets, std::mt19937_64& rng);

}  // namespace reference
