/*
 * Runs one route job at a time. CalcPath fills a request record and wraps it, with the costs of
 * its troop class, in a pack; FixedUpdate runs that pack until it is done, applies it and puts the
 * record in the free queue. The cost tables must be filled by Init before a request is made, which
 * Instance does for a finder it creates.
 */
#include "map/TroopPathFinder.h"

#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/Engine.h"
#include "engine/ScriptReset.h"
#include "map/PathSearch.h"

namespace {
// The standard library may report 0 here when the number is not known.
int32_t ProcessorCount() { return static_cast<int32_t>(std::thread::hardware_concurrency()); }

// The comma expression makes the registration run during static initialisation; the constant
// itself only gives it a place to happen. The reset restores the statics and leaves an existing
// finder and its job alone.
const bool kResetRegistered = (engine::ScriptReset::Register("TroopPathFinder",
                                                             [] {
                                                               TroopPathFinder::SetSize(TroopPathFinder::kDefaultWidth,
                                                                                        TroopPathFinder::kDefaultHeight);
                                                               TroopPathFinder::PROCCESSOR_COUNT = ProcessorCount();
                                                             }),
                               true);
}  // namespace

int32_t TroopPathFinder::PROCCESSOR_COUNT = ProcessorCount();
engine::ObjectRef<TroopPathFinder> TroopPathFinder::instance;

TroopPathFinder& TroopPathFinder::Instance() {
  if (TroopPathFinder* live = instance.get(); live != nullptr) return *live;
  auto& object = engine::Engine::Current().scene().CreateObject("TroopPathFinder");
  auto& finder = object.AddComponent<TroopPathFinder>();
  instance = finder;
  finder.Init();
  return finder;
}

void TroopPathFinder::SetSize(int32_t w, int32_t h) {
  FIELD_WIDTH = w;
  FIELD_HEIGHT = h;
}

void TroopPathFinder::Init() {
  // Terrain codes 0 to 18 and 99; codes 19 to 98 cost nothing.
  constexpr int32_t kFoot[19] = {10, 10, 12, 25, 50, 16, 35, 75, 35, 40, 15, 100000, 100000, 25, 30, 20, 40, 16, 18};
  constexpr int32_t kHorse[19] = {10, 10, 10, 50, 100, 20, 120, 200, 80, 100, 15, 100000, 100000, 40, 80, 40, 150, 30, 30};
  // Clearing first means a repeated Init gives the same tables, whatever was written to them in
  // between.
  bu_cost.fill(0);
  gong_cost.fill(0);
  qi_cost.fill(0);
  for (size_t t = 0; t < 19; ++t) {
    // Types 1 and 2 start with equal land costs but have tables of their own, so either can be
    // changed alone.
    bu_cost[t] = kFoot[t];
    gong_cost[t] = kFoot[t];
    qi_cost[t] = kHorse[t];
  }
  bu_cost[99] = gong_cost[99] = qi_cost[99] = MAX_COST;
  // Indexed by boat level: level 0 adds nothing to look up, level 1 holds 35 and level 2 holds 20.
  // The third class has twice those values.
  bu_boat = {0, 35, 20};
  gong_boat = {0, 35, 20};
  qi_boat = {0, 70, 40};
}

PathCosts TroopPathFinder::CostsFor(int32_t type) const {
  PathCosts costs;
  // Only 1 and 2 are tested, so a type such as 0 or 7 gets the qi tables rather than an error.
  costs.terrain = type == 1 ? bu_cost : type == 2 ? gong_cost : qi_cost;
  costs.boat = type == 1 ? bu_boat : type == 2 ? gong_boat : qi_boat;
  return costs;
}

void TroopPathFinder::CalcPath(const PathRequest& request, CalcPack::Callback cb) {
  std::shared_ptr<Extra> record;
  if (!extra_queue.empty()) {
    record = std::move(extra_queue.front());
    extra_queue.pop_front();
  } else {
    record = std::make_shared<Extra>();
  }
  try {
    record->Init(request, FIELD_WIDTH, FIELD_HEIGHT);
  } catch (...) {
    extra_queue.push_front(std::move(record));  // unused: it stays first in line
    throw;
  }
  // A replaced job's record is not queued for reuse here. Searches may still be working on it, and
  // a new request must not refill it under them.
  current_pack_ = std::make_shared<CalcPack>(record, CostsFor(record->type), std::move(cb));
}

void TroopPathFinder::FixedUpdate() {
  if (!current_pack_) return;
  // Run is called at each fixed step until the pack reports done, so routes are delivered at the
  // earliest one step after the job was first run.
  if (!current_pack_->IsDone()) {
    current_pack_->Run(engine::Engine::Current().threadPool());
    return;
  }
  // A callback that raises leaves here with the job still current, to be applied again at
  // the next fixed step. One that makes a new request has made a new current job, which
  // must survive the old job's clearing.
  std::shared_ptr<CalcPack> pack = current_pack_;
  pack->Apply();
  if (current_pack_ == pack) current_pack_.reset();
  // The record is released only after the callback has returned, so a request made inside the
  // callback cannot take the record whose result is being delivered.
  extra_queue.push_back(pack->extra);
}

std::vector<Item> TroopPathFinder::get_path(const Extra& extra, int32_t tx, int32_t ty) const {
  // Searches at once on the calling thread, without touching the current job.
  return PathSearch::ForThisThread().Find(extra, CostsFor(extra.type), tx, ty);
}

int32_t TroopPathFinder::get_map_cost(int32_t x, int32_t y, const Extra& extra) const {
  // The check must come before CellIndex, whose result is used to index both grids without a
  // further test.
  if (!extra.Contains(x, y)) throw std::out_of_range("get_map_cost: the cell lies outside the grid");
  size_t cell = extra.CellIndex(x, y);
  return CostsFor(extra.type).CellCost(extra.map[cell], extra.boat, extra.cost[cell]);
}

int32_t TroopPathFinder::calc_manhatan(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  return PathSearch::Manhattan(x, y, tx, ty);
}
