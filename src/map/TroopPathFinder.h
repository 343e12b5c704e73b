#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "map/CalcPack.h"
#include "map/Extra.h"
#include "map/Item.h"
#include "map/PathCosts.h"
#include "map/PathRequest.h"
#include "map/PathSearch.h"

// The troops' path finder: a component on a scene object of its own, "TroopPathFinder".
// Scripts hand it one route request at a time (CalcPath); each target is searched on the
// engine's thread pool, and the fixed-step callback delivers the routes once all of them
// are in. A new request replaces the one in flight, whose callback is then never called.
class TroopPathFinder : public engine::Component {
 public:
  static constexpr int32_t kDefaultWidth = 31;
  static constexpr int32_t kDefaultHeight = 25;
  // The grid size that requests are read with; scripts may change it between requests. These
  // and PROCCESSOR_COUNT are the scripts' statics: a restarted Lua state finds the defaults.
  static inline int32_t FIELD_WIDTH = kDefaultWidth;
  static inline int32_t FIELD_HEIGHT = kDefaultHeight;
  static constexpr int32_t MAX_COST = PathSearch::MAX_COST;  // a cell that costs this much is impassable
  // The number of processors, for the scripts; nothing here uses it.
  static int32_t PROCCESSOR_COUNT;
  // Request records free for reuse, oldest first. Main thread only.
  std::deque<std::shared_ptr<Extra>> extra_queue;

  // Cost by terrain code and boat cost by boat level, per troop class: type 1 bu, type 2
  // gong, any other qi. Filled by Init.
  std::array<int32_t, 100> bu_cost{}, gong_cost{}, qi_cost{};
  std::array<int32_t, 3> bu_boat{}, gong_boat{}, qi_boat{};

  // The finder, made with its scene object (and its tables filled) when there is none or its
  // object has been destroyed.
  static TroopPathFinder& Instance();
  static void SetSize(int32_t w, int32_t h);

  void Init();
  // Reads the request and makes it the current job. A request no search could answer throws
  // std::invalid_argument naming the key and value; then no job is made and the current one
  // stays current.
  void CalcPath(const PathRequest& request, CalcPack::Callback cb);

  std::vector<Item> get_path(const Extra& extra, int32_t tx, int32_t ty) const;
  int32_t get_map_cost(int32_t x, int32_t y, const Extra& extra) const;
  static int32_t calc_manhatan(int32_t x, int32_t y, int32_t tx, int32_t ty);
  PathCosts CostsFor(int32_t type) const;

  const std::shared_ptr<CalcPack>& current_pack() const { return current_pack_; }

  void FixedUpdate() override;

 private:
  static engine::ObjectRef<TroopPathFinder> instance;
  std::shared_ptr<CalcPack> current_pack_;
};
