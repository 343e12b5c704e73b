/*
 * Runs work on background threads through BackgroundLoader and checks when, and with what key, its
 * end is reported. StartLoad takes the work and a report; the report comes from a later engine
 * frame, so the tests step the engine after the work has ended. A Gate holds work back where a
 * test must act while it is still running. The later tests start work from Lua through LuaLoader,
 * where results and errors have to cross from one Lua state to another.
 */
#include "bundles/BackgroundLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "bundles/lua_bundles.h"
#include "engine/NamedThreads.h"
#include "script/State.h"
#include "script/Table.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"

using testing_support::RunLua;
using testing_support::TestEngine;

namespace {

// A gate the work waits at until the test opens it.
struct Gate {
  std::mutex lock;
  std::condition_variable opened;
  bool open = false;
  // The flag is set under the lock, so a thread between testing it and going to sleep can't miss
  // the signal. The lock is released before the waiters are woken, so they needn't block on it at
  // once.
  void Open() {
    {
      std::lock_guard hold(lock);
      open = true;
    }
    opened.notify_all();
  }
  // The condition is tested before sleeping and after each wake-up, so work that arrives after
  // Open passes straight through. The gate is not closed again, so one Open lets all waiters go.
  void Wait() {
    std::unique_lock hold(lock);
    opened.wait(hold, [&] { return open; });
  }
};

TEST(BackgroundLoader, LivesOnItsOwnSceneObject) {
  TestEngine e;
  BackgroundLoader& loader = BackgroundLoader::Instance();
  EXPECT_EQ(&loader, &BackgroundLoader::Instance());
  EXPECT_EQ(e->scene().Find("BackgroundLoader"), &loader.sceneObject());
}

TEST(BackgroundLoader, ReportsOnTheFirstFrameAfterTheWorkEndsWithTheKeyThatNamedItsThread) {
  TestEngine e;
  // Written on the item's thread and read here only after the count of running threads has dropped
  // to zero.
  std::string thread;
  std::string reported;
  const std::string before = BackgroundLoader::FileTimeNow();
  ASSERT_TRUE(BackgroundLoader::Instance().StartLoad([&] { thread = engine::NamedThreads::CurrentName(); },
                                                     [&](const std::string& key) { reported = key; }));
  EXPECT_EQ(reported, "") << "never inside StartLoad";
  while (e->threads().running() > 0) std::this_thread::yield();
  e.Step();
  ASSERT_NE(reported, "") << "the first frame after the work ended";
  EXPECT_EQ(thread, engine::NamedThreads::SystemName(reported));
  // Linux keeps at most 15 characters of a thread name, so the name is compared with the system
  // form of the key and not with the whole key.
  EXPECT_EQ(thread.size(), 15u);
  // Strings compare character by character, which agrees with the order of the times only if both
  // have the same length. The next check makes sure of that.
  EXPECT_GE(reported, before);
  EXPECT_EQ(reported.size(), before.size());
  EXPECT_LE(reported, BackgroundLoader::FileTimeNow());
  EXPECT_TRUE(e.Logged("BackgroundLoader finish work in:"));
}

TEST(BackgroundLoader, LogsHowLongTheWorkTook) {
  TestEngine e;
  bool reported = false;
  BackgroundLoader::Instance().StartLoad([] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); },
                                         [&](const std::string&) { reported = true; });
  ASSERT_TRUE(e.StepUntil([&] { return reported; }));
  // Stays at -1 if no such message was logged, which then fails the lower bound.
  double ms = -1;
  for (const auto& m : e.messages()) {
    const std::string prefix = "BackgroundLoader finish work in:";
    if (m.text.rfind(prefix, 0) == 0) ms = std::stod(m.text.substr(prefix.size()));
  }
  EXPECT_GE(ms, 250);
  EXPECT_LT(ms, 1250) << "the time of the work and of at most a frame's wait";
}

TEST(BackgroundLoader, ADestroyedLoaderReportsNothing) {
  // The gate and the flag are declared outside the engine's block because the work and its report
  // may use them until the engine has been destroyed.
  auto gate = std::make_shared<Gate>();
  bool reported = false;
  {
    TestEngine e;
    BackgroundLoader& loader = BackgroundLoader::Instance();
    loader.StartLoad([gate] { gate->Wait(); }, [&](const std::string&) { reported = true; });
    e.Step();
    // The loader goes while its work is still held at the gate, so the work ends with nobody left
    // to report it. The step after this lets the destruction take effect before a new loader is
    // asked for.
    e->scene().Destroy(&loader.sceneObject());
    e.Step();
    EXPECT_NE(&BackgroundLoader::Instance(), &loader);
    gate->Open();
    e.Step(5);
    EXPECT_FALSE(reported);
  }  // the engine waits for the item's thread
  EXPECT_FALSE(reported);
}

TEST(BackgroundLoader, TwoHundredItemsStartedAtOnceAllReport) {
  TestEngine e;
  auto gate = std::make_shared<Gate>();
  std::set<std::string> keys;
  std::set<std::string> reported;
  for (int i = 0; i < 200; ++i) {
    // Two starts within 100 ns share a key; the second is refused and tried again.
    while (!BackgroundLoader::Instance().StartLoad([gate] { gate->Wait(); },
                                                   [&](const std::string& key) { reported.insert(key); })) {
    }
  }
  e.Step();
  EXPECT_TRUE(reported.empty());
  gate->Open();
  // The set holds each key once, so reaching 200 also proves that no two items reported the same
  // key.
  ASSERT_TRUE(e.StepUntil([&] { return reported.size() == 200; }));
  // The threads are counted one frame after the last report.
  e.Step();
  EXPECT_EQ(e->threads().count(), 0u) << "every thread joined";
}

// The script face: the work is a Lua function that runs in a Lua state of its own.
struct LuaLoader {
  TestEngine e;
  script::State lua;
  LuaLoader() {
    script::RegisterEngine(lua);
    RegisterLuaBundles(lua);
  }
  // The script must have set the global reports before this is called, since its length is read
  // after a frame without a check for nil.
  bool Reported(int n) {
    return e.StepUntil([&] { return lua.Globals().Get<script::Table>("reports").Length() >= n; });
  }
};

// The work can't see the main state's globals, so the first item gives "done nil". Of 6 * 7 and
// "more" only 42 comes back, and the table {1} arrives as nil. A function that uses an outer
// local, or one that is not written in Lua, is refused with an error at the call. Six reports are
// therefore expected from eight calls.
TEST(BackgroundLoader, AScriptsWorkRunsInAStateOfItsOwnAndItsFirstResultComesBack) {
  LuaLoader t;
  ASSERT_EQ(RunLua(t.lua, R"(
    reports = {}
    secret = "main state"
    local function report(key, result, err) reports[#reports + 1] = {key = key, result = result, err = err} end
    local L = BackgroundLoader.Instance
    assert(L:StartLoad(function() return "done " .. tostring(secret) end, report))
    assert(L:StartLoad(function() return 6 * 7, "more" end, report))
    assert(L:StartLoad(function() return 2.5 end, report))
    assert(L:StartLoad(function() return false end, report))
    assert(L:StartLoad(function() return {1} end, report))
    assert(L:StartLoad(function() local t = {} for i = 1, 1000 do t[i] = i end return #t end, report))
    local up = 1
    local ok, err = pcall(L.StartLoad, L, function() return up end, report)
    assert(not ok and err:find("uses the upvalue 'up'"), err)
    ok, err = pcall(L.StartLoad, L, print, report)
    assert(not ok and err:find("expected a Lua function"), err)
  )"),
            "");
  ASSERT_TRUE(t.Reported(6));
  // The items may end in any order, so the results are turned into strings and sorted before they
  // are compared.
  EXPECT_EQ(RunLua(t.lua, R"(
    local seen = {}
    for _, r in ipairs(reports) do
      assert(r.err == nil, r.err)
      assert(type(r.key) == "string" and #r.key >= 18, tostring(r.key))
      seen[#seen + 1] = tostring(r.result)
    end
    table.sort(seen)
    local expected = {"1000", "2.5", "42", "done nil", "false", "nil"}
    assert(table.concat(seen, ",") == table.concat(expected, ","), table.concat(seen, ","))
  )"),
            "");
}

TEST(BackgroundLoader, AWorkThatRaisesIsLoggedAndReportedWithTheError) {
  LuaLoader t;
  // The error is raised in a named inner function so that the traceback has a name to look for.
  ASSERT_EQ(RunLua(t.lua, R"(
    reports = {}
    BackgroundLoader.Instance:StartLoad(function()
      local function deeper() error("no container here") end
      deeper()
    end, function(key, result, err) reports[1] = {key = key, result = result, err = err} end)
  )"),
            "");
  ASSERT_TRUE(t.Reported(1));
  EXPECT_EQ(RunLua(t.lua, R"(
    local r = reports[1]
    assert(r.result == nil and r.err:find("no container here"), tostring(r.err))
  )"),
            "");
  bool traced = false;
  for (const auto& m : t.e.messages()) {
    if (m.kind == engine::LogKind::Error && m.text.find("failed: ") != std::string::npos &&
        m.text.find("no container here") != std::string::npos) {
      traced = m.stackTrace.find("deeper") != std::string::npos;
    }
  }
  EXPECT_TRUE(traced) << "the error is logged with its traceback";
  EXPECT_TRUE(t.e.Logged("BackgroundLoader finish work in:"));
}

TEST(BackgroundLoader, AScriptsEndlessWorkStopsWhenTheProgramEnds) {
  // The engine waits for its item threads as it goes; a script's work that never returns must
  // not keep the program from ending.
  std::atomic<bool> ended{false};
  // A hang would sit in the engine's destructor, where no expectation could report it. This thread
  // looks 300 times at intervals of 100 ms, about 30 s, and then aborts the whole program.
  std::thread watchdog([&] {
    for (int i = 0; i < 300 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ended) {
      std::fprintf(stderr, "the engine still waits for the endless work after 30 s\n");
      std::abort();
    }
  });
  {
    LuaLoader t;
    EXPECT_EQ(RunLua(t.lua, "BackgroundLoader.Instance:StartLoad(function() while true do end end, function() end)"), "");
    // The end of this block destroys the Lua state and then the engine, with the endless work
    // still pending. Reaching the line after it is the actual check.
    t.e.Step(3);
  }
  ended = true;
  watchdog.join();
}

}  // namespace
