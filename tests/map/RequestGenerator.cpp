/*
 * Builds random path requests whose outcome depends on the random engine passed in and on the
 * shape. RandomRequest picks the grid size, fills three row-major grids of w * h cells (terrain,
 * extra cost, ordering penalty), picks target, start and cost ceiling, then turns the grids into
 * entry lists. Every choice draws from the same engine, so adding, removing or reordering a draw
 * changes all requests that follow for a given seed. GiveTargetList works on a finished request,
 * because it needs the grid size stored there.
 */
#include "RequestGenerator.h"

#include <algorithm>
#include <vector>

namespace reference {

namespace {

// Both ends are included, and lo must not exceed hi.
int32_t Uniform(std::mt19937_64& rng, int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
}
bool Chance(std::mt19937_64& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

// Seven draws in ten cap the side at 12, two in ten at 32, the rest only at maxSide. The inner max
// keeps the cap from falling below minSide: with minSide 20 and maxSide 64 the first branch gives
// exactly 20. Needs minSide <= maxSide.
int32_t Side(std::mt19937_64& rng, const GeneratorShape& shape) {
  int32_t hi = shape.maxSide;
  double r = std::uniform_real_distribution<double>(0, 1)(rng);
  if (r < 0.7) hi = std::min(hi, std::max(shape.minSide, 12));
  else if (r < 0.9) hi = std::min(hi, std::max(shape.minSide, 32));
  return Uniform(rng, shape.minSide, hi);
}

int32_t AnyTerrain(std::mt19937_64& rng) {
  double r = std::uniform_real_distribution<double>(0, 1)(rng);
  if (r < 0.8) return Uniform(rng, 0, 18);
  if (r < 0.9) return Uniform(rng, 19, 98);  // costs nothing
  return 99;
}

}  // namespace

GeneratedRequest RandomRequest(std::mt19937_64& rng, const GeneratorShape& shape) {
  GeneratedRequest out;
  out.width = shape.fixedSize ? shape.maxSide : Side(rng, shape);
  out.height = shape.fixedSize ? shape.minSide : Side(rng, shape);
  const int32_t w = out.width, h = out.height;
  const auto cells = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<int32_t> map(cells, 0), cost(cells, 0), sortG(cells, 0);

  // With uniformTerrain set, case 0 is forced without a draw.
  switch (shape.uniformTerrain ? 0 : Uniform(rng, 0, 5)) {
    case 0:  // uniform terrain: the most ties
      // Otherwise the map keeps the zeros it was created with.
      if (shape.uniformTerrain && Chance(rng, 0.5)) {
        const int32_t passable[] = {0, 1, 2, 3, 5, 10, 13, 15, 17, 18, 19, 40, 98};
        std::fill(map.begin(), map.end(), passable[Uniform(rng, 0, 12)]);
      }
      break;
    case 1: {  // one code everywhere
      // The code is drawn once and fills the whole grid; one time in eleven it comes from the full
      // terrain range.
      std::fill(map.begin(), map.end(), Uniform(rng, 0, 10) == 0 ? AnyTerrain(rng) : Uniform(rng, 0, 2));
      break;
    }
    case 2:  // every cell its own code
      for (auto& t : map) t = AnyTerrain(rng);
      break;
    case 3: {  // plain with walls of impassable cells
      double density = std::uniform_real_distribution<double>(0.05, 0.45)(rng);
      // Half of the walls are 11, a quarter 12 and a quarter 99.
      for (auto& t : map) t = Chance(rng, density) ? (Chance(rng, 0.5) ? 11 : Chance(rng, 0.5) ? 12 : 99) : 0;
      break;
    }
    case 4: {  // water with a few kinds of land
      double water = std::uniform_real_distribution<double>(0.2, 0.8)(rng);
      for (auto& t : map) t = Chance(rng, water) ? 4 : Uniform(rng, 0, 3);
      break;
    }
    default: {  // a few codes, so that costs repeat
      int32_t a = Uniform(rng, 0, 18), b = Uniform(rng, 0, 18);
      for (auto& t : map) t = Chance(rng, 0.5) ? a : b;
      break;
    }
  }
  if (!shape.uniformTerrain && Chance(rng, 0.3)) {  // extra costs on some cells, rarely negative
    double p = std::uniform_real_distribution<double>(0.05, 1)(rng);
    for (auto& c : cost) {
      if (Chance(rng, p)) c = Chance(rng, 0.05) ? Uniform(rng, -15, -1) : Uniform(rng, 0, 40);
    }
  }
  if (!shape.uniformTerrain && Chance(rng, 0.3)) {  // ordering penalties, rarely negative
    double p = std::uniform_real_distribution<double>(0.05, 1)(rng);
    int32_t top = Chance(rng, 0.5) ? 50 : 1000;
    for (auto& s : sortG) {
      if (Chance(rng, p)) s = Chance(rng, 0.05) ? Uniform(rng, -100, -1) : Uniform(rng, 0, top);
    }
  }

  PathRequest& r = out.request;
  const int32_t tx = Uniform(rng, 0, w - 1), ty = Uniform(rng, 0, h - 1);
  int32_t fx, fy;
  double where = std::uniform_real_distribution<double>(0, 1)(rng);
  if (where < 0.2) {  // a neighbour of the target (or a cell beside the grid)
    const int32_t d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const auto& o = d[Uniform(rng, 0, 3)];
    // On a border cell this can give -1, w or h, which is outside the grid.
    fx = tx + o[0];
    fy = ty + o[1];
  } else if (where < 0.23) {
    fx = tx;
    fy = ty;
  } else if (where < 0.26) {  // outside the grid
    // The column alone puts the start outside (-3 to -1, or w to w + 2), so the row may be
    // anything near the grid.
    fx = Chance(rng, 0.5) ? -Uniform(rng, 1, 3) : w + Uniform(rng, 0, 2);
    fy = Uniform(rng, -2, h + 1);
  } else {
    fx = Uniform(rng, 0, w - 1);
    fy = Uniform(rng, 0, h - 1);
  }
  // Must come after the terrain fill, which would overwrite it, and before the map is turned into
  // entries.
  if (!shape.uniformTerrain && Chance(rng, 0.1)) {
    map[static_cast<size_t>(ty) * static_cast<size_t>(w) + static_cast<size_t>(tx)] = Chance(rng, 0.5) ? 11 : 99;
  }

  // Scales the last ceiling range below with the distance: a neighbouring start gives 0 to 1200.
  const int32_t manhattan = std::abs(fx - tx) + std::abs(fy - ty);
  double ceiling = std::uniform_real_distribution<double>(0, 1)(rng);
  if (ceiling < 0.5) r.max_g = 100000000;
  else if (ceiling < 0.6) r.max_g = Uniform(rng, 0, 200);
  else if (ceiling < 0.7) r.max_g = Uniform(rng, 1000000, 3000000);  // lets impassable cells through
  else r.max_g = Uniform(rng, 0, 400 * (manhattan + 2));

  r.fx = fx;
  r.fy = fy;
  r.tx = tx;
  r.ty = ty;
  int32_t types[] = {1, 2, 3, 3, 0, 7};
  r.type = types[Uniform(rng, 0, 5)];
  r.boat = Uniform(rng, -1, 2);
  int32_t directions[] = {0, 1, 2, 3, 0, 1, 2, 3, 4, -1};
  r.direction = directions[Uniform(rng, 0, 9)];

  auto entries = [&](const std::vector<int32_t>& grid, bool sparse) {
    std::vector<PathRequest::GridEntry> list;
    for (size_t i = 0; i < grid.size(); ++i) {
      if (sparse && grid[i] == 0) continue;  // absent entries read as 0
      // Entry ids count from 1 in row order: with w = 10, cell (3, 2) has index 23 and id 24.
      list.push_back({static_cast<int64_t>(i + 1), grid[i]});
    }
    return list;
  };
  r.map = entries(map, Chance(rng, 0.5));
  r.cost = entries(cost, true);
  r.sort_g = entries(sortG, true);
  return out;
}

const TroopPathFinder& FinderTables() {
  static TroopPathFinder finder;
  // The static initialiser runs Init once, on the first call, before any caller gets the
  // reference.
  static const bool filled = (finder.Init(), true);
  (void)filled;
  return finder;
}

// Targets lie inside the grid and may repeat. The start and the ceiling stay as they were drawn
// for the single target.
void GiveTargetList(GeneratedRequest& generated, int targets, std::mt19937_64& rng) {
  std::vector<PathRequest::TargetEntry> list;
  for (int k = 0; k < targets; ++k) {
    list.push_back({Uniform(rng, 0, generated.width - 1), Uniform(rng, 0, generated.height - 1)});
  }
  generated.request.to_list = std::move(list);
  generated.request.tx.reset();
  generated.request.ty.reset();
}

}  // namespace reference
