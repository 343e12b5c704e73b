/*
 * Finds a route on the grid by a best-first search and exposes the sort it relies on. get_path
 * settles the easy cases, then seeds a Search with the start; calc_path_cost keeps sorting the
 * open list, takes the node at its back and hands the four neighbours to calc_one_node, until the
 * target is opened or nothing is left. The route is then read backwards through the pre links.
 * Equal f values fall where the unstable sort leaves them, so the sort's exact steps can change
 * the route.
 */
#include "LiteralPathFinder.h"

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "map/WrappingMath.h"

namespace reference {

namespace {

struct Node {
  int32_t x = 0, y = 0, g = 0, sort_g = 0, h = 0, f = 0;
  Node* pre = nullptr;
};

// Puts the greater f first, so the smallest ends up at the back, where pop_back takes it without
// moving the others.
int Compare(const Node* a, const Node* b) { return a->f > b->f ? -1 : (a->f < b->f ? 1 : 0); }

// A growable list that keeps its storage capacity the way the open list's did: 4 after the
// first append, doubled whenever it is full, never shrunk. The sort's depth limit hangs on it.
class NodeList {
 public:
  void Add(Node* node) {
    if (items.size() == capacity) capacity = capacity == 0 ? 4 : capacity * 2;
    items.push_back(node);
  }
  std::vector<Node*> items;
  size_t capacity = 0;
};

// --- the open list's sort -------------------------------------------------------------

void Swap(Node** keys, int a, int b) { std::swap(keys[a], keys[b]); }

void SwapIfAfter(Node** keys, int a, int b) {
  if (a != b && Compare(keys[a], keys[b]) > 0) Swap(keys, a, b);
}

void InsertionSort(Node** keys, int lo, int hi) {
  for (int i = lo; i < hi; ++i) {
    int j = i;
    Node* t = keys[i + 1];
    while (j >= lo && Compare(t, keys[j]) < 0) {
      keys[j + 1] = keys[j];
      --j;
    }
    keys[j + 1] = t;
  }
}

void DownHeap(Node** keys, int i, int n, int lo) {
  Node* d = keys[lo + i - 1];
  while (i <= n / 2) {
    int child = 2 * i;
    if (child < n && Compare(keys[lo + child - 1], keys[lo + child]) < 0) ++child;
    if (!(Compare(d, keys[lo + child - 1]) < 0)) break;
    keys[lo + i - 1] = keys[lo + child - 1];
    i = child;
  }
  keys[lo + i - 1] = d;
}

void HeapSort(Node** keys, int lo, int hi) {
  int n = hi - lo + 1;
  for (int i = n / 2; i >= 1; --i) DownHeap(keys, i, n, lo);
  for (int i = n; i > 1; --i) {
    Swap(keys, lo, lo + i - 1);
    DownHeap(keys, 1, i - 1, lo);
  }
}

// The three swaps order lo, mid and hi, so the ends and the parked pivot stop both scans without a
// bounds check. The scans also stop at keys equal to the pivot and swap them, which can reorder
// ties. IntroSort comes here only with more than 16 keys.
int Partition(Node** keys, int lo, int hi) {
  int mid = lo + (hi - lo) / 2;
  SwapIfAfter(keys, lo, mid);
  SwapIfAfter(keys, lo, hi);
  SwapIfAfter(keys, mid, hi);
  Node* pivot = keys[mid];
  Swap(keys, mid, hi - 1);
  int left = lo;
  int right = hi - 1;
  while (left < right) {
    while (Compare(keys[++left], pivot) < 0) {
    }
    while (Compare(pivot, keys[--right]) < 0) {
    }
    if (left >= right) break;
    Swap(keys, left, right);
  }
  Swap(keys, left, hi - 1);
  return left;
}

// Recurses into the part after the pivot and loops on the part before it. Parts of up to 16 are
// finished directly; larger ones go to the heap sort once the depth limit is used up.
void IntroSort(Node** keys, int lo, int hi, int depthLimit) {
  while (hi > lo) {
    int size = hi - lo + 1;
    if (size <= 16) {
      if (size == 2) {
        SwapIfAfter(keys, lo, hi);
      } else if (size == 3) {
        SwapIfAfter(keys, lo, hi - 1);
        SwapIfAfter(keys, lo, hi);
        SwapIfAfter(keys, hi - 1, hi);
      } else {
        InsertionSort(keys, lo, hi);
      }
      return;
    }
    if (depthLimit == 0) {
      HeapSort(keys, lo, hi);
      return;
    }
    --depthLimit;
    int p = Partition(keys, lo, hi);
    IntroSort(keys, p + 1, hi, depthLimit);
    hi = p - 1;
  }
}

// Gives the position of the highest set bit, not the number of set bits: 8 gives 4 and 0 gives 0.
// A capacity of 32 thus allows a depth of 12.
int BitCount(size_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

void Sort(NodeList& list) {
  if (list.items.size() < 2) return;
  IntroSort(list.items.data(), 0, static_cast<int>(list.items.size()) - 1, 2 * BitCount(list.capacity));
}

// --- one search ---------------------------------------------------------------------

std::string get_key(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

struct Search {
  const LiteralPathFinder& finder;
  const Extra& extra;
  int32_t tx, ty;
  NodeList open;
  std::unordered_map<std::string, Node*> open_set;
  std::unordered_map<std::string, Node*> closed_set;
  std::vector<std::unique_ptr<Node>> nodes;  // what a collector would have freed

  // The vector owns the nodes, so the raw pointers in the open list, the maps and pre last as long
  // as the Search. Growing the vector moves only the unique_ptrs, not the nodes.
  Node* NewNode() { return nodes.emplace_back(std::make_unique<Node>()).get(); }

  // Floods outwards from the target, through blocked cells too, until it meets one cheaper than
  // MAX_COST. It fails only when the grid has no such cell; success does not show that the target
  // can be reached.
  bool find_a_cell() const {
    std::deque<std::pair<int32_t, int32_t>> queue{{tx, ty}};
    std::unordered_set<std::string> seen{get_key(tx, ty)};
    while (!queue.empty()) {
      auto [x, y] = queue.front();
      queue.pop_front();
      if (finder.get_map_cost(x, y, extra) < LiteralPathFinder::MAX_COST) return true;
      const int32_t next[4][2] = {{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= extra.width || n[1] >= extra.height) continue;
        if (seen.insert(get_key(n[0], n[1])).second) queue.emplace_back(n[0], n[1]);
      }
    }
    return false;
  }

  // Returns true only when it opens the target, which ends the search at once even if a cheaper
  // approach might follow. g sums the step costs alone and is what max_g limits; sort_g adds the
  // cell penalties and steers the order.
  bool calc_one_node(Node* n, int32_t x, int32_t y) {
    if (n->g >= extra.max_g) return false;
    if (x < 0 || y < 0 || x >= extra.width || y >= extra.height) return false;
    std::string key = get_key(x, y);
    if (closed_set.count(key) != 0) return false;
    int32_t c = finder.get_map_cost(x, y, extra);
    // Closing a blocked cell does not end this visit: the cell still joins the open list at ten
    // times its cost, so a blocked target can be reached. Later visits turn back at the closed
    // check above.
    if (c >= LiteralPathFinder::MAX_COST) closed_set[key] = NewNode();
    int32_t step = wrapping::Mul(10, c);
    int32_t penalty = extra.sort_g[extra.CellIndex(x, y)];
    int32_t sortG = wrapping::Add(wrapping::Add(n->sort_g, step), penalty);
    auto found = open_set.find(key);
    if (found != open_set.end()) {
      Node* p = found->second;
      // Changing p in place leaves the open list out of order until the full sort before the next
      // removal.
      if (sortG < p->sort_g) {
        p->pre = n;
        p->g = wrapping::Add(n->g, step);
        p->sort_g = sortG;
        p->f = wrapping::Add(p->h, p->sort_g);
      }
      return false;
    }
    Node* m = NewNode();
    m->x = x;
    m->y = y;
    m->g = wrapping::Add(n->g, step);
    m->sort_g = sortG;
    m->h = LiteralPathFinder::calc_manhatan(x, y, tx, ty);
    m->f = wrapping::Add(m->sort_g, m->h);
    m->pre = n;
    open.Add(m);
    open_set[key] = m;
    if (x == tx && y == ty) {
      // Cell keys contain a comma, so this key cannot clash with one.
      closed_set["0"] = m;
      return true;
    }
    return false;
  }

  void calc_path_cost() {
    while (!open.items.empty()) {
      Sort(open);
      Node* n = open.items.back();
      open.items.pop_back();
      std::string key = get_key(n->x, n->y);
      if (closed_set.count(key) == 0) closed_set[key] = n;
      open_set.erase(key);
      // Wrapping, so that a start far outside the grid stays defined.
      int32_t x = n->x, y = n->y;
      int32_t xl = wrapping::Sub(x, 1), xr = wrapping::Add(x, 1), yu = wrapping::Sub(y, 1), yd = wrapping::Add(y, 1);
      std::pair<int32_t, int32_t> order[4];
      // Neighbours are appended in this order, which can decide between equal f values after the
      // sort.
      switch (extra.direction) {
        case 1: order[0] = {xr, y}, order[1] = {x, yd}, order[2] = {x, yu}, order[3] = {xl, y}; break;
        case 2: order[0] = {x, yd}, order[1] = {x, yu}, order[2] = {xr, y}, order[3] = {xl, y}; break;
        case 3: order[0] = {xl, y}, order[1] = {xr, y}, order[2] = {x, yd}, order[3] = {x, yu}; break;
        default: order[0] = {x, yu}, order[1] = {xl, y}, order[2] = {xr, y}, order[3] = {x, yd}; break;
      }
      for (const auto& [nx, ny] : order) {
        if (calc_one_node(n, nx, ny)) return;
      }
    }
  }
};

Item ToItem(const Node& n) { return Item{n.x, n.y, n.g, n.sort_g, n.h, n.f}; }

}  // namespace

void LiteralPathFinder::Init() {
  // Terrain codes 0 to 18 and 99; 19 to 98 cost nothing.
  const int32_t buGong[19] = {10, 10, 12, 25, 50, 16, 35, 75, 35, 40, 15, 100000, 100000, 25, 30, 20, 40, 16, 18};
  const int32_t qi[19] = {10, 10, 10, 50, 100, 20, 120, 200, 80, 100, 15, 100000, 100000, 40, 80, 40, 150, 30, 30};
  bu_cost.fill(0);
  gong_cost.fill(0);
  qi_cost.fill(0);
  for (size_t t = 0; t < 19; ++t) {
    bu_cost[t] = buGong[t];
    gong_cost[t] = buGong[t];
    qi_cost[t] = qi[t];
  }
  bu_cost[99] = gong_cost[99] = qi_cost[99] = 100000;
  bu_boat = {0, 35, 20};
  gong_boat = {0, 35, 20};
  qi_boat = {0, 70, 40};
}

// Terrain 4 takes its cost from the boat table once the boat level is 1 or more: for type 1 at
// level 2 it is 20 instead of 50, plus the cell's own cost.
int32_t LiteralPathFinder::get_map_cost(int32_t x, int32_t y, const Extra& extra) const {
  const auto& terrain = extra.type == 1 ? bu_cost : extra.type == 2 ? gong_cost : qi_cost;
  const auto& boat = extra.type == 1 ? bu_boat : extra.type == 2 ? gong_boat : qi_boat;
  size_t cell = extra.CellIndex(x, y);
  // Extra::Init admits terrain codes 0 to 99 and boat levels 0 to 2 only.
  int32_t t = extra.map[cell];
  if (t == 4 && extra.boat >= 1) return wrapping::Add(boat[static_cast<size_t>(extra.boat)], extra.cost[cell]);
  return wrapping::Add(terrain[static_cast<size_t>(t)], extra.cost[cell]);
}

int32_t LiteralPathFinder::calc_manhatan(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  return wrapping::Mul(wrapping::Add(wrapping::Abs(wrapping::Sub(x, tx)), wrapping::Abs(wrapping::Sub(y, ty))), 100);
}

std::vector<Item> LiteralPathFinder::get_path(const Extra& extra, int32_t tx, int32_t ty) const {
  if (tx == extra.fx && ty == extra.fy) return {};
  Search search{*this, extra, tx, ty, {}, {}, {}, {}};
  int32_t targetCost = get_map_cost(tx, ty, extra);
  if (targetCost > 99999 && !search.find_a_cell()) return {};
  int32_t d = calc_manhatan(extra.fx, extra.fy, tx, ty);
  // Neighbouring cells are 100 apart, so such a target needs no search; max_g and the penalty are
  // not consulted here.
  if (d == 100) return {Item{tx, ty, wrapping::Mul(10, targetCost), 0, 0, 0}};

  Node* start = search.NewNode();
  start->x = extra.fx;
  start->y = extra.fy;
  start->h = start->f = d;
  std::string key = get_key(start->x, start->y);
  search.open.Add(start);
  search.open_set[key] = start;
  search.closed_set[key] = search.NewNode();
  search.calc_path_cost();

  auto found = search.closed_set.find("0");
  if (found == search.closed_set.end()) return {};
  std::vector<Item> route;
  // The start is the one node on the chain without a predecessor, so it ends the walk and stays
  // out of the route. Items are copies because the nodes are destroyed with search.
  for (Node* n = found->second; n->pre != nullptr; n = n->pre) route.push_back(ToItem(*n));
  return {route.rbegin(), route.rend()};
}

// x carries the input index through the sort: f values 1, 3, 2 come back as 1, 2, 0. nodes has its
// full size before the first address is taken, so the pointers stay valid.
std::vector<int> LiteralSortOrder(const std::vector<int32_t>& f, size_t capacity) {
  std::vector<Node> nodes(f.size());
  NodeList list;
  for (size_t i = 0; i < f.size(); ++i) {
    nodes[i].f = f[i];
    nodes[i].x = static_cast<int32_t>(i);
    list.Add(&nodes[i]);
  }
  list.capacity = capacity;  // tests may pass a small one to reach the heap sort
  Sort(list);
  std::vector<int> order;
  for (Node* n : list.items) order.push_back(n->x);
  return order;
}

}  // namespace reference
