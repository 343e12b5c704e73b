/*
 * Drives the finder's job handling frame by frame. A request goes in through CalcPath, fixed steps
 * queue its searches on the thread pool, and once these are done a fixed step hands the result to
 * the callback. One job is current at a time, and its record goes to extra_queue after the
 * callback has returned. The tests depend on that order: the finder must have started before steps
 * are counted, and the pool must be idle before a step that is expected to deliver.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LiteralPathFinder.h"
#include "MapRequests.h"
#include "map/TroopPathFinder.h"
#include "support/TestEngine.h"

using map_test::Record;
using map_test::Request;
using map_test::TestMap;
using map_test::Troop;
using testing_support::TestEngine;

namespace {

class PathJobs : public testing::Test {
 protected:
  // The size is static and outlives each test's engine, so it is set before a test and put back
  // after it; otherwise a test that changes it would alter the grid of the next one.
  void SetUp() override { TroopPathFinder::SetSize(31, 25); }
  void TearDown() override { TroopPathFinder::SetSize(31, 25); }

  // The finder, started, so that the next frame runs its fixed step.
  TroopPathFinder& Finder() {
    TroopPathFinder& finder = TroopPathFinder::Instance();
    if (!finder.started()) e.Step();
    return finder;
  }
  // One frame of one fixed step, after the searches queued so far have finished.
  void FixedStep() {
    // Without this wait a search could still be running when the step looks for results, and the
    // number of steps until delivery would depend on thread timing.
    e->threadPool().WaitIdle();
    e.Step(1, 0.02);
  }
  static size_t Started(const TroopPathFinder& finder) {
    // Needs a current job: the pack is null before a request and after delivery.
    size_t n = 0;
    for (const Target& t : finder.current_pack()->extra->target_list) n += t.calc_started;
    return n;
  }
  static PathRequest ListRequest(int targets) {
    PathRequest r = Request(TestMap{}, 0, 0, 0, 0);
    // A request has either one target or a list, so the pair set by Request is removed. With fewer
    // than 32 targets the x values are all different; k = 4 gives (4, 28 % 25) = (4, 3), and k = 0
    // gives the start itself.
    r.tx.reset();
    r.ty.reset();
    r.to_list.emplace();
    for (int k = 0; k < targets; ++k) r.to_list->push_back({k % 31, (k * 7) % 25});
    return r;
  }

  TestEngine e;
};

TEST_F(PathJobs, ThirteenTargetsQueueSixAtATimeAndDeliverOnce) {
  TroopPathFinder& finder = Finder();
  std::vector<PathResult> delivered;
  finder.CalcPath(ListRequest(13), [&](const PathResult& r) { delivered.push_back(r); });
  std::vector<size_t> started;
  for (int step = 0; step < 3; ++step) {
    e.Step(1, 0.02);  // no waiting: a list cannot be done before all of it is queued
    // Reading the count needs the job to be still current, even after the third step. That step
    // queues the thirteenth target, and delivery is left to a later one.
    started.push_back(Started(finder));
  }
  EXPECT_EQ(started, (std::vector<size_t>{6, 12, 13}));
  EXPECT_TRUE(delivered.empty());
  // The first step may deliver, since the pool is idle by then; the second would reveal a repeated
  // call.
  FixedStep();
  FixedStep();
  ASSERT_EQ(delivered.size(), 1u);
  const PathResult& r = delivered[0];
  EXPECT_TRUE(r.is_list);
  ASSERT_EQ(r.routes.size(), 13u);
  // The record still holds the request after delivery, so each route can be searched again here,
  // directly and on this thread, and compared with what the pool produced.
  const Extra& record = *finder.extra_queue.back();  // back for reuse
  for (int k = 0; k < 13; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(r.routes[static_cast<size_t>(k)], finder.get_path(record, k % 31, (k * 7) % 25));
  }
  EXPECT_TRUE(r.routes[0].empty()) << "the first target is the start";
  EXPECT_EQ(finder.current_pack(), nullptr);
}

TEST_F(PathJobs, OneTargetGivesItsRouteAndTheTarget) {
  TroopPathFinder& finder = Finder();
  struct Case {
    int32_t tx, ty;
    size_t steps;
  };
  // A route leaves out the start and includes the target: 3 cells to (3, 0), none when the two are
  // the same. As an empty route names no cell, the result carries the target separately.
  for (const Case& c : {Case{3, 0, 3}, Case{0, 0, 0}, Case{1, 0, 1}}) {
    SCOPED_TRACE(c.tx);
    std::vector<PathResult> delivered;
    finder.CalcPath(Request(TestMap{}, 0, 0, c.tx, c.ty), [&](const PathResult& r) { delivered.push_back(r); });
    FixedStep();
    EXPECT_TRUE(delivered.empty()) << "started in this step, delivered in a later one";
    FixedStep();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(delivered[0].is_list);
    EXPECT_EQ(delivered[0].route.size(), c.steps);
    EXPECT_EQ(delivered[0].tx, c.tx);
    EXPECT_EQ(delivered[0].ty, c.ty);
  }
}

TEST_F(PathJobs, AnEmptyTargetListIsDeliveredAtTheFirstFixedStep) {
  TroopPathFinder& finder = Finder();
  std::vector<PathResult> delivered;
  finder.CalcPath(ListRequest(0), [&](const PathResult& r) { delivered.push_back(r); });
  // There is nothing to queue and nothing to wait for, so this one step both accepts the job as
  // complete and delivers it.
  e.Step(1, 0.02);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_TRUE(delivered[0].is_list);
  EXPECT_TRUE(delivered[0].routes.empty());
}

TEST_F(PathJobs, ANewRequestReplacesTheOneInFlight) {
  TroopPathFinder& finder = Finder();
  std::vector<std::string> calls;
  finder.CalcPath(Request(TestMap{}, 0, 0, 5, 5), [&](const PathResult&) { calls.push_back("first"); });
  finder.CalcPath(Request(TestMap{}, 0, 0, 6, 6), [&](const PathResult&) { calls.push_back("second"); });
  for (int i = 0; i < 4; ++i) FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

  // Also once the first one's search is running.
  calls.clear();
  finder.CalcPath(Request(TestMap{}, 0, 0, 5, 5), [&](const PathResult&) { calls.push_back("first"); });
  e.Step(1, 0.02);
  // Holding the pointer keeps the dropped record alive, so a new record cannot get the same
  // address and confuse the comparison below. Its search was queued in the step above and may
  // still be reading it when the second request arrives, which is why it must not be handed out
  // again.
  std::shared_ptr<Extra> dropped = finder.current_pack()->extra;
  finder.CalcPath(Request(TestMap{}, 0, 0, 6, 6), [&](const PathResult&) { calls.push_back("second"); });
  for (int i = 0; i < 4; ++i) FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  for (const auto& record : finder.extra_queue) EXPECT_NE(record, dropped) << "a dropped record is not reused";
}

TEST_F(PathJobs, ACallbackThatRaisesIsCalledAgainAtEachFixedStep) {
  TroopPathFinder& finder = Finder();
  int calls = 0;
  int failures = 3;
  std::vector<const Item*> routes;
  finder.CalcPath(Request(TestMap{}, 0, 0, 4, 0), [&](const PathResult& r) {
    ++calls;
    routes.push_back(r.route.data());
    EXPECT_EQ(r.route.size(), 4u);
    // The test reads the count before lowering it, so calls one to three throw and the fourth
    // returns. The job stays current through the throws and ends with the first normal return,
    // hence 1, 2, 3, 4 and then no more calls.
    if (failures-- > 0) throw std::runtime_error("script error in the callback");
  });
  // Taken now because the pack is gone once the job is delivered.
  std::shared_ptr<Extra> record = finder.current_pack()->extra;
  FixedStep();
  std::vector<int> perStep;
  for (int i = 0; i < 6; ++i) {
    FixedStep();
    perStep.push_back(calls);
    if (i < 3) {
      // An empty queue has no last element to read, so it is compared as null. While the callback
      // keeps failing, the record must stay with the job and out of the queue.
      EXPECT_NE(finder.extra_queue.empty() ? nullptr : finder.extra_queue.back(), record);
    }
  }
  EXPECT_EQ(perStep, (std::vector<int>{1, 2, 3, 4, 4, 4}));
  EXPECT_TRUE(e.Logged("script error in the callback"));
  EXPECT_EQ(finder.extra_queue.back(), record) << "back for reuse once the callback returned";
  EXPECT_EQ(finder.current_pack(), nullptr);
}

TEST_F(PathJobs, ACallbackMayMakeTheNextRequest) {
  TroopPathFinder& finder = Finder();
  std::vector<std::string> calls;
  finder.CalcPath(Request(TestMap{}, 0, 0, 2, 0), [&](const PathResult&) {
    calls.push_back("first");
    // The new job is made while the first is still being delivered, so finishing the first must
    // not clear it. The inner callback is kept after the outer one has returned; it refers to the
    // test's own list, which lives long enough.
    finder.CalcPath(Request(TestMap{}, 0, 0, 0, 2), [&](const PathResult& r) {
      calls.push_back("second");
      EXPECT_EQ(r.ty, 2);
    });
  });
  for (int i = 0; i < 5; ++i) FixedStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PathJobs, RecordsAreReusedAfterDelivery) {
  TroopPathFinder& finder = Finder();
  // Starting from an empty queue makes the size of 1 below mean exactly this record.
  finder.extra_queue.clear();
  finder.CalcPath(Request(TestMap{}, 0, 0, 3, 3), [](const PathResult&) {});
  std::shared_ptr<Extra> first = finder.current_pack()->extra;
  FixedStep();
  FixedStep();
  ASSERT_EQ(finder.extra_queue.size(), 1u);
  // A list request takes over a record last used for a single target, so reading it in must
  // replace the old kind and the old targets.
  finder.CalcPath(ListRequest(2), [](const PathResult&) {});
  EXPECT_EQ(finder.current_pack()->extra, first);
  EXPECT_TRUE(finder.extra_queue.empty());
  EXPECT_TRUE(first->is_list);
  EXPECT_EQ(first->target_list.size(), 2u);
}

TEST_F(PathJobs, GridEntriesFollowTheSizeSetBeforeTheRequest) {
  TroopPathFinder& finder = Finder();
  TroopPathFinder::SetSize(40, 30);
  TestMap m{40, 30, 0, {}, {}, {}};
  PathRequest r = Request(m, 0, 0, 39, 29);
  // At width 40, index 41 is the first cell of the second row, (0, 1), and 1200 = 40 * 30 is the
  // last, (39, 29). Both cells already have an entry from Request.
  r.map->push_back({41, 13});    // a later entry wins, as a later table write would
  r.map->push_back({1200, 14});
  finder.CalcPath(r, [](const PathResult&) {});
  const Extra& record = *finder.current_pack()->extra;
  EXPECT_EQ(record.width, 40);
  EXPECT_EQ(record.map[record.CellIndex(0, 1)], 13);
  EXPECT_EQ(record.map[record.CellIndex(39, 29)], 14);
  // One past the last cell of the 40 by 30 grid.
  r.map->push_back({1201, 0});
  EXPECT_THROW(finder.CalcPath(r, [](const PathResult&) {}), std::invalid_argument);
}

TEST_F(PathJobs, ARequestKeepsTheGridSizeItWasReadWith) {
  TroopPathFinder& finder = Finder();
  std::vector<PathResult> delivered;
  finder.CalcPath(Request(TestMap{}, 0, 0, 30, 24), [&](const PathResult& r) { delivered.push_back(r); });
  TroopPathFinder::SetSize(2, 2);  // too late for that request: its searches use 31 x 25
  FixedStep();
  FixedStep();
  ASSERT_EQ(delivered.size(), 1u);
  // On a plain map the route takes 30 steps across and 24 up, 54 in all, at 100 each: 5400. In a 2
  // by 2 grid this target would not exist.
  ASSERT_EQ(delivered[0].route.size(), 54u);
  EXPECT_EQ(delivered[0].route.back().x, 30);
  EXPECT_EQ(delivered[0].route.back().g, 5400);
}

// A request no search could answer fails at once, naming what is wrong, and leaves the
// job in flight alone.
TEST_F(PathJobs, BadRequestsFailAndKeepTheCurrentJob) {
  struct BadCase {
    std::string name;
    void (*spoil)(PathRequest&);
    std::string message;
  };
  // Each case spoils one thing in a valid request, and its message need only be part of the error
  // text. Appended grid entries override the ones already there, so {7, 100} changes cell 7. List
  // entries are numbered from 1 in messages, so {0, -1} is entry 2. The values are 64 bits wide in
  // the request, which lets 1 << 40 arrive whole and be refused instead of being cut to 32 bits.
  const std::vector<BadCase> cases = {
      {"no direction", [](PathRequest& r) { r.direction.reset(); }, "the request has no \"direction\""},
      {"no fx", [](PathRequest& r) { r.fx.reset(); }, "the request has no \"fx\""},
      {"no tx", [](PathRequest& r) { r.tx.reset(); }, "the request has no \"tx\""},
      {"no map", [](PathRequest& r) { r.map.reset(); }, "the request has no \"map\""},
      {"no sort_g", [](PathRequest& r) { r.sort_g.reset(); }, "the request has no \"sort_g\""},
      {"list entry without y", [](PathRequest& r) { r.to_list = std::vector<PathRequest::TargetEntry>{{1, std::nullopt}}; }, "\"to_list\" entry 1 has no \"y\""},
      {"terrain above 99", [](PathRequest& r) { r.map->push_back({7, 100}); }, "\"map\"[7] is 100; terrain codes are 0 to 99"},
      {"negative terrain", [](PathRequest& r) { r.map->push_back({3, -1}); }, "\"map\"[3] is -1"},
      {"boat 3 on water", [](PathRequest& r) { r.map->push_back({9, 4}); r.boat = 3; }, "\"boat\" is 3"},
      {"target outside", [](PathRequest& r) { r.tx = 31; }, "(\"tx\" 31, \"ty\" 1) lies outside the 31 x 25 grid"},
      {"list target outside", [](PathRequest& r) { r.to_list = std::vector<PathRequest::TargetEntry>{{1, 1}, {0, -1}}; }, "\"to_list\" entry 2 (x 0, y -1) lies outside"},
      {"entry index 0", [](PathRequest& r) { r.cost->push_back({0, 5}); }, "\"cost\" has an entry at index 0, outside 1 to 775"},
      {"entry index past the grid", [](PathRequest& r) { r.sort_g->push_back({776, 5}); }, "\"sort_g\" has an entry at index 776"},
      {"value beyond 32 bits", [](PathRequest& r) { r.max_g = 1LL << 40; }, "\"max_g\" is 1099511627776, outside the 32-bit integer range"},
      {"cell value beyond 32 bits", [](PathRequest& r) { r.cost->push_back({2, -(1LL << 33)}); }, "\"cost\"[2] is -8589934592"},
  };
  TroopPathFinder& finder = Finder();
  int delivered = 0;
  finder.CalcPath(Request(TestMap{}, 0, 0, 4, 4), [&](const PathResult&) { ++delivered; });
  const auto current = finder.current_pack();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PathRequest r = Request(TestMap{}, 0, 0, 3, 1);
    c.spoil(r);
    try {
      finder.CalcPath(r, [](const PathResult&) { ADD_FAILURE() << "a failed request has no job"; });
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    // The same pack, not an equal one: a request is checked in full before it replaces the current
    // job.
    EXPECT_EQ(finder.current_pack(), current);
  }
  // Accepted: a high boat level where there is no water; a start outside the grid.
  PathRequest highBoat = Request(TestMap{}, 0, 0, 3, 1);
  // The boat level is checked against water cells, and this map has none.
  highBoat.boat = 7;
  PathRequest outsideStart = Request(TestMap{}, -5, 40, 3, 1);
  for (const PathRequest& fine : {highBoat, outsideStart}) {
    EXPECT_NO_THROW(finder.CalcPath(fine, [&](const PathResult&) { ++delivered; }));
    // Three steps finish one request before the next would replace it. The first job's callback
    // raises the same counter, so a total of 2 also shows that it never ran.
    for (int i = 0; i < 3; ++i) FixedStep();
  }
  EXPECT_EQ(delivered, 2) << "the first job was replaced by the accepted ones only";
}

TEST_F(PathJobs, TheFinderIsMadeAgainWhenItsObjectIsGone) {
  TroopPathFinder& first = Finder();
  EXPECT_EQ(&TroopPathFinder::Instance(), &first);
  EXPECT_EQ(first.sceneObject().name(), "TroopPathFinder");
  int delivered = 0;
  first.CalcPath(Request(TestMap{}, 0, 0, 4, 4), [&](const PathResult&) { ++delivered; });
  e->scene().Destroy(&first.sceneObject());
  // Destroy takes effect here, and from this point the reference to the first finder must not be
  // used.
  e->scene().ProcessDestroyed();
  TroopPathFinder& second = Finder();
  EXPECT_EQ(second.current_pack(), nullptr) << "the job in flight went with the old finder";
  EXPECT_EQ(e->scene().Find("TroopPathFinder"), &second.sceneObject());
  for (int i = 0; i < 3; ++i) FixedStep();
  EXPECT_EQ(delivered, 0);

  // The new finder has its cost tables: across hills, forest, water by boat, a wall and a
  // cell of extra cost, every troop class gets the route the reference search finds.
  const TestMap mixed{31, 25, 0, {{{1, 0}, 3}, {{2, 0}, 6}, {{3, 0}, 4}, {{3, 1}, 4}, {{4, 1}, 16}, {{2, 1}, 11}},
                      {}, {{{1, 1}, 7}}};
  const reference::LiteralPathFinder literal;
  // The troops differ in type, boat level and start direction, so each reads other table entries
  // and breaks ties in another order.
  for (const Troop troop : {Troop{100000000, 1, 0, 0}, Troop{100000000, 2, 1, 1}, Troop{100000000, 3, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << "type " << troop.type << " boat " << troop.boat);
    std::vector<PathResult> routes;
    second.CalcPath(Request(mixed, 0, 0, 5, 1, troop), [&](const PathResult& r) { routes.push_back(r); });
    FixedStep();
    FixedStep();
    ASSERT_EQ(routes.size(), 1u);
    const auto expected = literal.get_path(Record(mixed, 0, 0, 5, 1, troop), 5, 1);
    // Two empty routes would be equal too and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(routes[0].route, expected);
  }
}

}  // namespace
