/*
 * Checks the engine's basic services: input state, random numbers, the thread pool, the log,
 * package files, time settings and per-engine subsystems. Services that stand alone are
 * constructed directly, while package files and subsystems are reached through a TestEngine. Input
 * and Time advance only when the test calls BeginFrame, so the frame boundaries are explicit. The
 * Tracked and Later types record their destruction in a static list that outlives the engines.
 */
#include <gtest/gtest.h>

#include <limits>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/TestEngine.h"

using engine::Input;
using engine::TouchPhase;
using testing_support::TestEngine;

namespace {

TEST(Input, ButtonChangesHoldForOneFrameAndTouchesSettle) {
  Input in;
  in.BeginFrame();
  in.PressMouse(1);
  in.ReleaseMouse(1);  // click within one frame
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_TRUE(in.GetMouseButtonUp(1));
  EXPECT_FALSE(in.GetMouseButton(1));
  // Button 0, the scroll and the touch all start in this frame, so the next BeginFrame shows what
  // is cleared (the down flag, the scroll) and what stays (the held button, the touch).
  in.PressMouse(0);
  in.Scroll({0, 2});
  in.BeginTouch(7, {10, 10});
  in.BeginFrame();
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.mouseScrollDelta(), (engine::Vector2{0, 0}));
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.MoveTouch(7, {15, 12});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (engine::Vector2{5, 2}));
  // An ended touch is still listed, with phase Ended, until the next BeginFrame removes it.
  in.EndTouch(7);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetMouseButtonDown(5));
}

TEST(Random, ASeedRepeatsTheSequenceAndRangesHoldTheirBounds) {
  engine::Random a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextUInt64(), b.NextUInt64());
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The integer range excludes its upper bound, so the possible values are -3 to 3, seven in
    // all; the float range may return its upper bound.
    int v = a.Range(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    seen.insert(v);
    float f = a.Range(1.5f, 2.5f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
  }
  EXPECT_EQ(seen.size(), 7u);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(ThreadPool, GrowsOnDemandUpToItsMaximum) {
  engine::ThreadPool pool(0, 4);
  // The tasks use these by reference, and they are destroyed before the pool, which was declared
  // earlier. WaitIdle must therefore have returned before the test ends.
  std::atomic<int> running = 0, peak = 0, done = 0;
  std::atomic<bool> release = false;
  for (int i = 0; i < 10; ++i) {
    pool.Submit([&] {
      int now = ++running;
      int old = peak.load();
      // Raises peak to now. A failed exchange reloads old, so the loop ends once this task has
      // stored its value or another has stored one at least as high.
      while (now > old && !peak.compare_exchange_weak(old, now)) {
      }
      while (!release) std::this_thread::yield();
      --running;
      ++done;
    });
  }
  while (peak < 4) std::this_thread::yield();
  // Four tasks are held at the release flag and six still wait, yet the pool has stopped at its
  // maximum.
  EXPECT_EQ(pool.threadCount(), 4u);
  release = true;
  pool.WaitIdle();
  EXPECT_EQ(done, 10);
  EXPECT_EQ(peak, 4);
  pool.SetBounds(50, 100);
  EXPECT_EQ(pool.minThreads(), 50u);
  EXPECT_EQ(pool.maxThreads(), 100u);
  pool.SetBounds(10, 5);
  EXPECT_EQ(pool.minThreads(), 5u) << "the minimum never exceeds the maximum";
}

TEST(Log, ListenersSeeMessagesInOrderIncludingOnesWrittenWhileDelivering) {
  engine::Log log(false);
  std::vector<std::string> seen;
  int id = 0;
  // The id is captured by reference because AddListener returns it only after the lambda is made;
  // the lambda needs it later to remove itself during a delivery.
  id = log.AddListener([&](const std::string& text, const std::string&, engine::LogKind kind) {
    seen.push_back(std::string(engine::LogKindName(kind)) + " " + text);
    if (text == "first") log.Warning("nested");
    if (text == "last") log.RemoveListener(id);
  });
  log.Info("first");
  log.Error("second", "trace");
  log.Info("last");
  log.Info("unheard");
  EXPECT_EQ(seen, (std::vector<std::string>{"Log first", "Warning nested", "Error second", "Log last"}));
}

TEST(PackageFiles, ReadsPackageFilesThroughSdlAndRefusesFolders) {
  TestEngine e;
  testing_support::WriteFile(e.packageDir() / "a" / "b.txt", "hello");
  const auto& files = e->packageFiles();
  auto bytes = files.Read("a/b.txt");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "hello");
  // A leading slash names the same file, while a folder does not count as existing.
  EXPECT_TRUE(files.Exists("/a/b.txt"));
  EXPECT_FALSE(files.Exists("a"));
  EXPECT_FALSE(files.Read("missing.txt"));
  EXPECT_EQ(e->paths().streamingAssetsPath(), e.packageDir().string());
  EXPECT_EQ(engine::Paths::PlatformFolderName(engine::RuntimePlatform::Android), "Android");
  EXPECT_EQ(engine::Paths::PlatformFolderName(engine::RuntimePlatform::LinuxPlayer), "");
}

TEST(Log, TheEchoOnStderrKeepsTextsWholeAcrossANul) {
  engine::Log log(true);
  testing::internal::CaptureStderr();
  // The explicit length of 12 (6 + 1 + 5) keeps the NUL, where a plain C string would end. The
  // expected 31 bytes are 8 for the prefix, 12 for the text, 9 for the trace and 2 newlines.
  log.Error(std::string("before\0after", 12), "the trace");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("[Error] before\0after\nthe trace\n", 31));
}

TEST(Time, RejectsNonsenseSettings) {
  engine::Time t;
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The scale may be 0 to 100 and a step 0.0001 to 10, ends included. NaN is tried too because it
  // compares false with every bound.
  for (double scale : {-1.0, 100.5, 1e20, inf, nan}) EXPECT_THROW(t.SetTimeScale(scale), std::invalid_argument) << scale;
  for (double step : {0.0, -0.02, 1e-300, 0.00009, 10.5, inf, nan}) {
    EXPECT_THROW(t.SetFixedDeltaTime(step), std::invalid_argument) << step;
    EXPECT_THROW(t.SetMaximumDeltaTime(step), std::invalid_argument) << step;
  }
  t.SetTimeScale(0);
  t.SetTimeScale(100);
  t.SetFixedDeltaTime(0.0001);
  t.SetFixedDeltaTime(10);
  EXPECT_EQ(t.timeScale(), 100);
  EXPECT_EQ(t.fixedDeltaTime(), 10);
  t.BeginFrame(-5);  // a clock going backwards counts as no time
  EXPECT_EQ(t.time(), 0.0);
  EXPECT_EQ(t.frameCount(), 1);
}

// Each subsystem's state is made once per engine and goes with it, the newest first.
struct Tracked {
  static std::vector<std::string>& Gone() {
    static std::vector<std::string> gone;
    return gone;
  }
  // Tests change the name to tell one engine's object from another's.
  std::string name = "first";
  ~Tracked() { Gone().push_back(name); }
};
struct Later {
  // Asking for Tracked here means it is complete before Later is, so Later counts as the newer and
  // is destroyed first.
  Later() { engine::Engine::Current().subsystems().Get<Tracked>(); }
  ~Later() { Tracked::Gone().push_back("later"); }
};

TEST(Subsystems, OneObjectOfATypePerEngineDestroyedWithItNewestFirst) {
  // The list is shared by the whole process, so entries left from before are dropped.
  Tracked::Gone().clear();
  {
    TestEngine e;
    engine::Subsystems& s = e->subsystems();
    EXPECT_EQ(s.Find<Tracked>(), nullptr);
    s.Get<Later>();  // makes Tracked on the way
    Tracked& t = s.Get<Tracked>();
    EXPECT_EQ(&t, s.Find<Tracked>());
    t.name = "changed";
  }
  EXPECT_EQ(Tracked::Gone(), (std::vector<std::string>{"later", "changed"}));
  TestEngine fresh;
  EXPECT_EQ(fresh->subsystems().Get<Tracked>().name, "first");
}

}  // namespace
