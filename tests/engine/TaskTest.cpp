/*
 * Runs coroutine tasks and delayed calls on a component and steps the engine to see in which frame
 * they continue. StartTask runs the body at once up to its first wait; after that only Step moves
 * it on. Task bodies append to a list or set flags in the test, which are compared once the frames
 * have passed. Both tasks and delayed calls belong to their component and end when its object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestEngine.h"

using engine::Component;
using engine::LogKind;
using engine::Task;
using testing_support::TestEngine;

namespace {

// An empty component, needed only as the owner of tasks and delayed calls.
struct Host : Component {};

// Records when a coroutine local is destroyed, to prove a stopped task is torn down.
struct Witness {
  bool* gone;
  ~Witness() { *gone = true; }
};

TEST(Tasks, AwaitablesResumeWhenTheyShould) {
  TestEngine e;
  auto& host = e->scene().CreateObject("o").AddComponent<Host>();
  std::vector<std::string> seen;
  bool flag = false;
  // A coroutine reaches its captures through the lambda object, so body has to be a named local
  // that outlives the task.
  auto body = [&]() -> Task {
    seen.push_back("run " + std::to_string(e->time().frameCount()));
    co_await engine::NextFrame{};
    seen.push_back("next " + std::to_string(e->time().frameCount()));
    co_await engine::WaitUntil([&] { return true; });  // already true: no wait
    seen.push_back("until-now " + std::to_string(e->time().frameCount()));
    co_await engine::WaitUntil([&] { return flag; });
    seen.push_back("until " + std::to_string(e->time().frameCount()));
    // Starts in frame 5 at 0.10 s, which makes it due at 0.19 s.
    co_await engine::WaitSeconds(0.09);
    seen.push_back("seconds " + std::to_string(e->time().frameCount()));
    // Resumes late in the same frame, so the last two entries both say 10.
    co_await engine::EndOfFrame{};
    seen.push_back("eof " + std::to_string(e->time().frameCount()));
  };
  e.Step();  // frame 1
  host.StartTask(body());
  EXPECT_EQ(seen, (std::vector<std::string>{"run 1"}));
  e.Step(2);  // frames 2, 3
  e.Step();   // frame 4: flag set during frame 4 before tasks
  // Set after frame 4's Step has returned, so frame 5 is the first whose check can see it.
  flag = true;
  e.Step();   // frame 5: condition seen
  e.Step(5, 0.02);  // frames 6..10: the wait ends at frame 10 (0.2 >= 0.19), not 9
  EXPECT_EQ(seen, (std::vector<std::string>{"run 1", "next 2", "until-now 2", "until 5", "seconds 10", "eof 10"}));
}

TEST(Tasks, AChildTaskRunsToItsEndAndPassesItsErrorToTheParent) {
  TestEngine e;
  auto& host = e->scene().CreateObject("o").AddComponent<Host>();
  std::vector<std::string> seen;
  auto child = [&](bool fail) -> Task {
    co_await engine::NextFrame{};
    seen.push_back("child");
    if (fail) throw std::runtime_error("child failed");
  };
  auto parent = [&]() -> Task {
    co_await child(false);
    seen.push_back("after ok");
    try {
      co_await child(true);
    } catch (const std::exception& error) {
      seen.push_back(std::string("caught ") + error.what());
    }
    co_await child(true);  // uncaught: ends the parent, logged once
    seen.push_back("never");
  };
  host.StartTask(parent());
  // Each child waits one frame, so the three finish in frames 1, 2 and 3; the other two steps
  // would reveal anything that ran on.
  e.Step(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"child", "after ok", "child", "caught child failed", "child"}));
  // Only the third child's error counts, as the parent caught the second one's.
  EXPECT_EQ(e.Count(LogKind::Exception), 1u);
  EXPECT_EQ(e->tasks().count(), 0u);
}

TEST(Tasks, DestroyingTheOwnerStopsTheTaskWithoutResumingIt) {
  TestEngine e;
  auto& object = e->scene().CreateObject("o");
  auto& host = object.AddComponent<Host>();
  bool resumed = false, localGone = false;
  auto body = [&]() -> Task {
    Witness w{&localGone};
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    resumed = true;
  };
  // The wait is inside an awaited child, so stopping the outer task has to tear down the inner
  // coroutine and its Witness too.
  auto nested = [&]() -> Task { co_await body(); };
  host.StartTask(nested());
  e.Step();
  e->scene().Destroy(&object);
  // The second wait would be over in this step, so a task that was still alive would set resumed.
  e.Step();
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(localGone);
  EXPECT_EQ(e->tasks().count(), 0u);
}

TEST(Tasks, AnErrorEscapingATaskIsLoggedAsException) {
  TestEngine e;
  auto& host = e->scene().CreateObject("o").AddComponent<Host>();
  // The lambda is gone after this statement, which is fine because it captures nothing that the
  // coroutine could use later.
  host.StartTask([]() -> Task {
    co_await engine::NextFrame{};
    throw std::runtime_error("task broke");
  }());
  e.Step(2);
  ASSERT_EQ(e.Count(LogKind::Exception), 1u);
  EXPECT_TRUE(e.Logged("task broke"));
}

TEST(DelayedCalls, RunOnGameTimeAndEndWithTheirComponent) {
  TestEngine e;
  auto& object = e->scene().CreateObject("o");
  auto& host = object.AddComponent<Host>();
  int once = 0, repeated = 0;
  host.Invoke("once", 0.05, [&] { ++once; });
  host.InvokeRepeating("tick", 0.0, 0.11, [&] { ++repeated; });
  EXPECT_TRUE(host.IsInvoking("once"));
  // Game time is now 0.04 s, short of 0.05; the next step reaches 0.06 and makes the call.
  e.Step(2, 0.02);
  EXPECT_EQ(once, 0);
  e.Step(1, 0.02);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(host.IsInvoking("once"));
  e.Step(6, 0.02);  // 0.18 s in all: ticks at 0.02 and 0.12, next due at 0.22
  EXPECT_EQ(repeated, 2);
  host.CancelInvoke("tick");
  // Goes on to 0.38 s, past the ticks that would have been due at 0.22 and 0.33.
  e.Step(10, 0.02);
  EXPECT_EQ(repeated, 2);
  // Destroyed before any step, so not even a call without delay gets to run.
  host.InvokeRepeating("tick", 0.0, 0.02, [&] { ++repeated; });
  e->scene().Destroy(&object);
  e.Step(5, 0.02);
  EXPECT_EQ(repeated, 2);
}

}  // namespace
