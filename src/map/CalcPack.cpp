/*
 * Splits a route request into searches on a thread pool and gathers their routes. Run queues the
 * work, IsDone polls the slots, and Apply reads them, so Apply belongs after IsDone has returned
 * true. Run can be called repeatedly, since the calc_started flags stop a search from being queued
 * twice.
 */
#include "map/CalcPack.h"

#include <utility>

#include "engine/ThreadPool.h"
#include "map/PathSearch.h"

CalcPack::CalcPack(std::shared_ptr<Extra> record, PathCosts costs, Callback callback)
    : result(std::make_shared<RouteSlot>()), cb(std::move(callback)), extra(std::move(record)), costs_(costs) {}

bool CalcPack::IsDone() const {
  if (!extra->is_list) return result->ready();
  for (const Target& target : extra->target_list) {
    if (!target.result.ready()) return false;
  }
  return true;
}

void CalcPack::Run(engine::ThreadPool& pool) {
  // The searches read the record and write only their own slot; the record is not touched
  // again on this thread until every slot is published.
  if (!extra->is_list) {
    if (calc_started) return;
    calc_started = true;
    pool.Submit([record = extra, slot = result, costs = costs_] {
      slot->Publish(PathSearch::ForThisThread().Find(*record, costs, record->tx, record->ty));
    });
    return;
  }
  int queued = 0;
  // Scans from the start each time and passes over what is queued already: 14 targets go out as 6,
  // 6 and 2 over three calls.
  for (size_t k = 0; k < extra->target_list.size() && queued < kSearchesPerRun; ++k) {
    Target& target = extra->target_list[k];
    if (target.calc_started) continue;
    target.calc_started = true;
    ++queued;
    pool.Submit([record = extra, k, costs = costs_] {
      // Looked up by index in the shared record, whose target_list must not change size while
      // searches run.
      Target& t = record->target_list[k];
      t.result.Publish(PathSearch::ForThisThread().Find(*record, costs, t.x, t.y));
    });
  }
}

void CalcPack::Apply() const {
  PathResult out;
  out.is_list = extra->is_list;
  if (extra->is_list) {
    out.routes.reserve(extra->target_list.size());
    for (const Target& target : extra->target_list) out.routes.push_back(target.result.route());
  } else {
    out.route = result->route();
    out.tx = extra->tx;
    out.ty = extra->ty;
  }
  if (cb) cb(out);
}
