/*
 * Runs two package downloads against a local HTTP server and checks the events a Lua script
 * receives. The script's onevent keeps each download event with its arguments in the global
 * events. The test steps the engine until one download has finished and one has failed, then a
 * second Lua chunk groups the events by URL and asserts their order and arguments.
 */
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "support/TestHttpServer.h"
#include "update/HttpDownloadItem.h"
#include "update/LzmaFixtures.h"

using host_test::HostRun;
using host_test::WriteScript;
using testing_support::RunLua;
using testing_support::TestHttpServer;

namespace {

// A package download reports to the main script's onevent: one that completes and one the
// server refuses, with every argument as the scripts see it.
TEST(DownloadEvents, ReachTheScriptsEventChannel) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", R"lua(
    events = {}
    function onevent(name, ...)
      if name:find("^EVENT_DOWNLOAD_") then events[#events + 1] = {name = name, n = select("#", ...), ...} end
    end
  )lua");
  run.BuildScene();
  // The first frame runs the main script, which must have defined onevent before the downloads
  // send their start events.
  run.engine().Step();
  TestHttpServer server;
  server.Serve("/pkg/game.apk", lzma_fixtures::Sample(250000));
  server.SetFault("/pkg/gone.apk", {.status = 404});
  auto& scene = run.engine()->scene();
  for (const char* path : {"/pkg/game.apk", "/pkg/gone.apk"}) {
    auto& item = scene.CreateObject("download_bundle").AddComponent<HttpDownloadItem>();
    item.Init(server.url(path), run.dataDir().string());
    item.StartDownload(nullptr);
  }
  script::State& lua = *LuaManager::Instance().luaEnv();
  lua.Globals().Set("OK_URL", server.url("/pkg/game.apk"));
  lua.Globals().Set("GONE_URL", server.url("/pkg/gone.apk"));
  const char* ended = R"(
    local finished, failed = false, false
    for _, e in ipairs(events) do
      finished = finished or e.name == "EVENT_DOWNLOAD_FINISHED"
      failed = failed or e.name == "EVENT_DOWNLOAD_ERROR"
    end
    done = finished and failed
  )";
  // An error in the Lua check counts as not done yet, so stepping goes on until both end events
  // are in the list.
  ASSERT_TRUE(run.engine().StepUntil([&] {
    return RunLua(lua, ended).empty() && lua.Globals().Get<bool>("done");
  }));
  // The start event has the URL second, after the resumed flag; the finished and error events have
  // it first. Progress carries no URL and is credited to the good download. Five events there mean
  // start, finish and at least three progress steps, whose fraction must rise strictly to 1.
  EXPECT_EQ(RunLua(lua, R"(
    local by = {}
    for _, e in ipairs(events) do
      local url = e.name == "EVENT_DOWNLOAD_START" and e[2] or e[1]
      if e.name == "EVENT_DOWNLOAD_PROGRESS" then url = OK_URL end
      by[url] = by[url] or {}
      table.insert(by[url], e)
    end
    local ok, gone = by[OK_URL], by[GONE_URL]
    assert(ok[1].name == "EVENT_DOWNLOAD_START" and ok[1].n == 2 and ok[1][1] == false, "start: not resumed, URL")
    assert(#ok >= 5, "at least three blocks")
    local last = 0
    for i = 2, #ok - 1 do
      local p = ok[i]
      assert(p.name == "EVENT_DOWNLOAD_PROGRESS" and p.n == 2, p.name)
      assert(type(p[1]) == "number" and p[1] > last and p[1] <= 1, tostring(p[1]))
      assert(math.type(p[2]) == "integer" and p[2] == 250000, tostring(p[2]))
      last = p[1]
    end
    assert(last == 1, "the last progress is 1")
    assert(ok[#ok].name == "EVENT_DOWNLOAD_FINISHED" and ok[#ok].n == 1, "finished: URL")
    assert(#gone == 2 and gone[1].name == "EVENT_DOWNLOAD_START", "the refused one starts")
    assert(gone[2].name == "EVENT_DOWNLOAD_ERROR" and gone[2].n == 2 and gone[2][2]:find("404"), tostring(gone[2][2]))
  )"),
            "");
}

}  // namespace
