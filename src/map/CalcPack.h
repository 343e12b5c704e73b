#pragma once
#include <functional>
#include <memory>

#include "map/Extra.h"
#include "map/PathCosts.h"
#include "map/PathResult.h"
#include "map/RouteSlot.h"

namespace engine {
class ThreadPool;
}

// One route job: a request record, the callback waiting for its routes and, for a request
// with one target, that target's route. The record and the route slots are shared with the
// searches running for the job, so a job that is dropped (replaced by a newer request, or
// gone with its finder) leaves its searches something to finish on; their routes are then
// thrown away and the callback, which only the job holds, is never called.
class CalcPack {
 public:
  using Callback = std::function<void(const PathResult&)>;
  static constexpr int kSearchesPerRun = 6;  // of a target list, per fixed step

  CalcPack(std::shared_ptr<Extra> record, PathCosts costs, Callback callback);

  bool calc_started = false;           // one target: its search has been queued
  std::shared_ptr<RouteSlot> result;   // one target: its route
  Callback cb;
  std::shared_ptr<Extra> extra;

  // Every route of the job has been published (a list without targets at once).
  bool IsDone() const;
  // Queues the searches not queued yet: the one search, or at most six of a list.
  void Run(engine::ThreadPool& pool);
  // Builds the result and calls back. Builds afresh on every call, so that a callback that
  // raised can be given the same routes again.
  void Apply() const;

 private:
  PathCosts costs_;
};
