/*
 * Compares the path search with a plain reference search, from single rules up to random requests.
 * Hand-written cases fix routes, cell costs and distances, and both searches must meet them. The
 * open list's sort is compared by itself, because the order it leaves among equal keys decides
 * which of several equally cheap routes is returned. The random tests then require equal routes
 * node by node. Records are filled directly and searched on the calling thread, so no job, engine
 * or pool is involved.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "LiteralPathFinder.h"
#include "MapRequests.h"
#include "RequestGenerator.h"
#include "map/OpenList.h"
#include "map/PathSearch.h"
#include "map/TroopPathFinder.h"

using map_test::Record;
using map_test::TestMap;
using map_test::Troop;

namespace {

using Step = std::array<int32_t, 3>;  // x, y, g

// Keeps only position and g, so that expected routes can be written by hand; the random tests
// compare whole items.
std::vector<Step> Steps(const std::vector<Item>& route) {
  std::vector<Step> steps;
  for (const Item& item : route) steps.push_back({item.x, item.y, item.g});
  return steps;
}

// One finder for the tables; it needs no scene to answer searches.
const TroopPathFinder& Finder() { return reference::FinderTables(); }

struct RouteCase {
  std::string name;
  TestMap map;
  int32_t fx, fy, tx, ty;
  Troop troop;
  std::vector<Step> route;
};

TEST(PathSearch, RoutesFollowTheSearchRules) {
  const TestMap plain;
  const TestMap strip{3, 1, 0, {{{1, 0}, 11}}, {}, {}};
  const TestMap blockedTarget{31, 25, 0, {{{2, 0}, 11}}, {}, {}};
  const TestMap nextTo{31, 25, 0, {{{1, 0}, 7}}, {}, {}};
  const TestMap wallNextTo{31, 25, 0, {{{1, 0}, 11}}, {}, {}};
  const TestMap allBlocked{31, 25, 99, {}, {}, {}};
  const TestMap penalty{31, 25, 0, {}, {{{0, 1}, 1000}}, {}};
  // A step adds ten times the cost of the cell entered: 100 on plain ground, 750 for cost 75,
  // 1000000 for an impassable cell. A cell on the way must have g below the ceiling, so 100 stops
  // at once and 101 lets (1, 0) through. The last step into the target is exempt, which is how
  // that route ends at 200. A penalty changes the order of the search but not g: 1000 on (0, 1)
  // turns the route through (1, 0), still at 200.
  const std::vector<RouteCase> cases = {
      {"ties fall by direction 0", plain, 0, 0, 1, 1, {}, {{0, 1, 100}, {1, 1, 200}}},
      {"ties fall by direction 2", plain, 0, 0, 1, 1, {100000000, 1, 0, 2}, {{1, 0, 100}, {1, 1, 200}}},
      {"straight line", plain, 0, 0, 2, 0, {}, {{1, 0, 100}, {2, 0, 200}}},
      {"neighbour: 10 x its cost, no ceiling", nextTo, 0, 0, 1, 0, {0, 1, 0, 0}, {{1, 0, 750}}},
      {"neighbour: impassable still entered", wallNextTo, 0, 0, 1, 0, {0, 1, 0, 0}, {{1, 0, 1000000}}},
      {"impassable cell on the way, ceiling too low", strip, 0, 0, 2, 0, {100000, 1, 0, 0}, {}},
      {"impassable cell on the way, ceiling high", strip, 0, 0, 2, 0, {2000000, 1, 0, 0},
       {{1, 0, 1000000}, {2, 0, 1000100}}},
      {"impassable target is reached", blockedTarget, 0, 0, 2, 0, {}, {{1, 0, 100}, {2, 0, 1000100}}},
      {"ceiling equal to the first g", plain, 0, 0, 2, 0, {100, 1, 0, 0}, {}},
      {"ceiling just above the first g", plain, 0, 0, 2, 0, {101, 1, 0, 0}, {{1, 0, 100}, {2, 0, 200}}},
      {"nothing passable: far target", allBlocked, 0, 0, 5, 5, {}, {}},
      {"nothing passable: even a neighbour", allBlocked, 0, 0, 1, 0, {}, {}},
      {"penalty steers, g stays", penalty, 0, 0, 1, 1, {}, {{1, 0, 100}, {1, 1, 200}}},
      {"start is the target", plain, 4, 4, 4, 4, {}, {}},
      {"start outside the grid", plain, -1, 0, 1, 0, {}, {{0, 0, 100}, {1, 0, 200}}},
      {"start outside, next to the grid", plain, -1, 0, 0, 0, {}, {{0, 0, 100}}},
  };
  const reference::LiteralPathFinder literal;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Extra record = Record(c.map, c.fx, c.fy, c.tx, c.ty, c.troop);
    EXPECT_EQ(Steps(Finder().get_path(record, c.tx, c.ty)), c.route);
    EXPECT_EQ(Steps(literal.get_path(record, c.tx, c.ty)), c.route) << "the reference disagrees";
  }
}

TEST(PathSearch, CellCostsComeFromTheTroopClassTables) {
  struct CostCase {
    int32_t terrain, type, boat, extra, cost;
  };
  // The extra cost is added to the table value: 40 + 7 = 47, and 30 - 5 = 25. On terrain 4 the
  // boat level picks the value; type 3 pays 100, 70 and 40 at levels 0, 1 and 2.
  const std::vector<CostCase> cases = {
      {0, 1, 0, 0, 10},     {2, 1, 0, 0, 12},   {2, 3, 0, 0, 10},       {4, 3, 2, 7, 47},
      {4, 3, 0, 7, 107},    {4, 3, 1, 0, 70},   {4, 1, 1, 0, 35},       {4, 2, 2, 0, 20},
      {4, 1, -1, 0, 50},    {7, 2, 0, 0, 75},   {7, 0, 0, 0, 200},      {16, 9, 0, 0, 150},
      {11, 1, 0, 0, 100000}, {12, 3, 0, 0, 100000}, {99, 2, 2, 0, 100000}, {50, 1, 0, 0, 0},
      {18, 3, 0, -5, 25},   {3, 1, 2, 0, 25},
  };
  const reference::LiteralPathFinder literal;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "terrain " << c.terrain << " type " << c.type << " boat " << c.boat);
    TestMap m{2, 1, 0, {{{1, 0}, c.terrain}}, {}, {{{1, 0}, c.extra}}};
    const Extra record = Record(m, 0, 0, 1, 0, {100, c.type, c.boat, 0});
    EXPECT_EQ(Finder().get_map_cost(1, 0, record), c.cost);
    EXPECT_EQ(literal.get_map_cost(1, 0, record), c.cost);
  }
  // 100 for each cell of distance along both axes, the price of a plain step: from (-2, 5) to (1,
  // 1) it is (3 + 4) * 100.
  EXPECT_EQ(TroopPathFinder::calc_manhatan(3, -4, 0, 0), 700);
  EXPECT_EQ(TroopPathFinder::calc_manhatan(-2, 5, 1, 1), 700);
}

// The open list's sort against the reference's sort, on the orders the search produces
// (sorted with ties, a few keys changed, a few appended) and on arbitrary ones, with the
// list's own capacity and with small ones that drive it into the heap sort.
TEST(PathSearch, OpenListSortLeavesTiesAsTheReferenceDoes) {
  std::mt19937_64 rng(99);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 6000; ++round) {
    // The first 200 rounds go through sizes 0 to 39 five times, so empty and tiny lists are
    // certain to occur; later sizes are random.
    const int n = round < 200 ? round % 40 : uniform(0, round % 10 == 0 ? 900 : 200);
    const int spread = uniform(1, 3) == 1 ? 1 : uniform(2, 3 * n + 2);  // 1: all keys equal
    std::vector<int32_t> keys(static_cast<size_t>(n));
    for (auto& k : keys) k = uniform(0, spread - 1) * 100;
    switch (round % 4) {
      case 0:  // the search's shape: sorted (greater first), then a few changed and appended
        std::sort(keys.begin(), keys.end(), std::greater<>());
        // The test on n avoids an empty range for the random index. In the next loop n > a keeps
        // the index at 1 or more when the list is shorter than the number of keys to replace.
        for (int c = uniform(0, 4); c > 0 && n > 0; --c) keys[static_cast<size_t>(uniform(0, n - 1))] -= 100 * uniform(0, 3);
        for (int a = uniform(0, 4); a > 0 && n > a; --a) keys[static_cast<size_t>(n - a)] = uniform(0, spread) * 100;
        break;
      case 1:  // ascending: every partition works against the order
        std::sort(keys.begin(), keys.end());
        break;
      default:
        break;
    }
    size_t capacity = 4;
    while (capacity < keys.size()) capacity *= 2;
    // Five and four have no common factor, so each key order above also meets the small
    // capacities.
    if (round % 5 == 0) capacity = static_cast<size_t>(uniform(0, 3));  // depth limit 0 to 4
    SCOPED_TRACE(testing::Message() << "round " << round << " n " << n << " capacity " << capacity);

    OpenList list;
    // The node is the key's original position, so the sorted nodes show where each of several
    // equal keys ended up.
    for (int i = 0; i < n; ++i) list.Append(keys[static_cast<size_t>(i)], i);
    list.SetCapacityForTest(capacity);
    list.Sort();
    std::vector<int> order;
    for (size_t i = 0; i < list.size(); ++i) order.push_back(list.NodeAt(i));
    ASSERT_EQ(order, reference::LiteralSortOrder(keys, capacity));
    for (size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list.KeyAt(i), keys[static_cast<size_t>(order[i])]);
  }
}

// Random requests answered by the fast search and by the literal reference must agree on
// every node of every route: four seeded streams of 5000 mixed requests, and requests on
// uniform terrain, whose open lists are long runs of equal keys, on small grids and on large
// ones; one test case each, so CTest runs them side by side. bench/map runs a million.
struct DifferentialPart {
  std::string name;
  uint64_t seed;
  int requests;
  reference::GeneratorShape shape;
};

// The test framework finds this by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const DifferentialPart& part, std::ostream* out) { *out << part.name; }

class PathSearchDifferential : public testing::TestWithParam<DifferentialPart> {};

TEST_P(PathSearchDifferential, SameRoutesAsTheReference) {
  const DifferentialPart& part = GetParam();
  std::mt19937_64 rng(part.seed);
  const reference::LiteralPathFinder literal;
  for (int i = 0; i < part.requests; ++i) {
    // One generator runs through the whole part, so request i depends on all before it. To repeat
    // a failure, run the part from its start with the same seed; the first mismatch ends it.
    reference::GeneratedRequest generated = reference::RandomRequest(rng, part.shape);
    Extra record;
    record.Init(generated.request, generated.width, generated.height);
    const auto expected = literal.get_path(record, record.tx, record.ty);
    const auto actual = Finder().get_path(record, record.tx, record.ty);
    ASSERT_EQ(actual, expected) << "request " << i << ": " << generated.width << " x " << generated.height
                                << " from (" << record.fx << ", " << record.fy << ") to (" << record.tx << ", "
                                << record.ty << "), type " << record.type << ", boat " << record.boat
                                << ", direction " << record.direction << ", max_g " << record.max_g;
  }
}

reference::GeneratorShape Uniform(int32_t minSide, int32_t maxSide) {
  reference::GeneratorShape shape;
  shape.minSide = minSide;
  shape.maxSide = maxSide;
  shape.uniformTerrain = true;
  return shape;
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Requests, PathSearchDifferential,
                         testing::Values(DifferentialPart{"mixed0", 20240611, 5000, {}},
                                         DifferentialPart{"mixed1", 20240612, 5000, {}},
                                         DifferentialPart{"mixed2", 20240613, 5000, {}},
                                         DifferentialPart{"mixed3", 20240614, 5000, {}},
                                         DifferentialPart{"uniformSmall", 7100, 8000, Uniform(1, 64)},
                                         DifferentialPart{"uniformLarge", 7200, 400, Uniform(64, 128)}),
                         [](const testing::TestParamInfo<DifferentialPart>& part) { return part.param.name; });

}  // namespace
