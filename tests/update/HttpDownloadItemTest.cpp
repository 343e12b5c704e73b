/*
 * Downloads files from a local test server through HttpDownloadItem and checks events, files on
 * disk and the requests the server saw. Download creates the item, records its events with their
 * frame numbers and starts it; the tests step the engine until a finished or error event comes
 * last. Bytes collect in a .temp file that replaces the real one at completion, so a partial file
 * survives failures and can be continued with a range request. Resume prepares such a partial file
 * together with a server fault before the item is created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/TestEngine.h"
#include "support/TestHttpServer.h"
#include "update/HttpDownloadItem.h"
#include "update/LzmaFixtures.h"

using testing_support::ReadFile;
using testing_support::TestEngine;
using testing_support::TestHttpServer;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

struct Event {
  std::string name;
  std::vector<DownloadItem::EventArg> args;
  // The frame in which the event arrived, which lets a test show that two progress events did not
  // share one.
  int64_t frame;
};

// One download of the server's "/pkg/game.apk" into the data area.
struct Download {
  TestEngine& e;
  HttpDownloadItem& item;
  std::vector<Event> events;
  bool called = false;

  Download(TestEngine& engine, const std::string& url)
      : e(engine), item(engine->scene().CreateObject("download_bundle").AddComponent<HttpDownloadItem>()) {
    item.Init(url, e.dataDir().string());
    // Connected before StartDownload, because the start event is sent from within that call and
    // would otherwise be missed.
    e->events().Connect([this](const std::string& name, const std::vector<DownloadItem::EventArg>& args) {
      events.push_back({name, args, e->time().frameCount()});
    });
  }
  // The handler holds a pointer to this object, so it has to be removed before the object goes.
  // For the same reason the type cannot be copied.
  ~Download() { e->events().Disconnect(); }
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;
  void Start() {
    item.StartDownload([this] {
      called = true;
      EXPECT_TRUE(fs::exists(item.saveFilePath())) << "in place before the callback";
    });
  }
  // True when the last recorded event is a final one; an event arriving after the end would make
  // this false again.
  bool Ended() const {
    return !events.empty() && (events.back().name == "EVENT_DOWNLOAD_FINISHED" || events.back().name == "EVENT_DOWNLOAD_ERROR");
  }
  std::vector<Event> Named(const std::string& name) const {
    std::vector<Event> found;
    for (const Event& ev : events) {
      if (ev.name == name) found.push_back(ev);
    }
    return found;
  }
};

// A download of "/game.apk" over a partial file left by an earlier run, from a server that
// misbehaves as told.
struct Resume {
  TestEngine e;
  TestHttpServer server;
  // Optional because it can be built only after the server has its file and the partial file is on
  // disk. As the last member it is destroyed first, while the engine its destructor uses is still
  // there.
  std::optional<Download> d;

  Resume(const std::string& body, const TestHttpServer::Fault& fault, const std::string& partial) {
    server.Serve("/game.apk", body);
    server.SetFault("/game.apk", fault);
    // The name the item derives from game.apk: the extension is replaced by temp.
    WriteFile(e.dataDir() / "game.temp", partial);
    d.emplace(e, server.url("/game.apk"));
  }
};

TEST(HttpDownloadItem, NamesItsFilesAfterTheUrl) {
  TestEngine e;
  auto& item = e->scene().CreateObject("d").AddComponent<HttpDownloadItem>();
  item.Init("http://h/x/game.v2.apk?v=3", "/data");
  EXPECT_EQ(item.saveFilePath(), "/data/game.v2.apk");
  EXPECT_EQ(item.tempSaveFilePath(), "/data/game.v2.temp");
  EXPECT_EQ(item.fileName(), "game.v2.apk");
  EXPECT_FALSE(item.isStartDownload());
  EXPECT_EQ(item.GetProcess(), 0.0f);
}

// A last path segment that is empty, "." or ".." would make the save path a folder, possibly the
// one above the data area. The error has to come inside StartDownload: Ended is checked before the
// first step.
TEST(HttpDownloadItem, AUrlThatNamesNoFileEndsWithAnErrorAndWritesNothing) {
  for (const std::string path : {"/", "/pkg/..", "/pkg/.", "/pkg/..?v=1"}) {
    SCOPED_TRACE(path);
    TestEngine e;
    TestHttpServer server;
    server.Serve("/pkg/game.apk", "bytes");
    const fs::path data = e.dataDir();
    // The number of entries in the data area before the start; the same number afterwards shows
    // that no file, temporary or final, was created.
    const size_t before = static_cast<size_t>(std::distance(fs::directory_iterator(data), fs::directory_iterator()));
    Download d(e, server.url(path));
    d.Start();
    ASSERT_TRUE(d.Ended());
    EXPECT_EQ(d.events.back().name, "EVENT_DOWNLOAD_ERROR");
    EXPECT_NE(std::get<std::string>(d.events.back().args[1]).find("the URL names no file to save"), std::string::npos);
    // A few frames on, to show that no request or callback follows late.
    e.Step(3);
    EXPECT_FALSE(d.called);
    EXPECT_TRUE(server.requests().empty()) << "nothing was asked of the server";
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(data), fs::directory_iterator())), before);
    EXPECT_TRUE(fs::is_directory(data));
  }
}

TEST(HttpDownloadItem, DownloadsInBlocksWithOneProgressEventPerFrame) {
  TestEngine e;
  TestHttpServer server;
  const std::string body = lzma_fixtures::Sample(250000);
  server.Serve("/pkg/game.apk", body);
  WriteFile(e.dataDir() / "game.apk", "the installed one");
  Download d(e, server.url("/pkg/game.apk"));
  d.Start();
  ASSERT_EQ(d.events.size(), 1u);
  EXPECT_EQ(d.events[0].name, "EVENT_DOWNLOAD_START");
  // The first argument tells whether a partial file was found; here there is an installed game.apk
  // but no game.temp.
  EXPECT_EQ(std::get<bool>(d.events[0].args[0]), false);
  EXPECT_EQ(std::get<std::string>(d.events[0].args[1]), server.url("/pkg/game.apk"));
  EXPECT_EQ(d.item.GetProcess(), 0.0f);
  bool replacedEarly = false;
  ASSERT_TRUE(e.StepUntil([&] {
    // Looked at after each step, so a save path written too early is caught even if its content is
    // right in the end.
    if (!d.Ended() && ReadFile(e.dataDir() / "game.apk") != "the installed one") replacedEarly = true;
    return d.Ended();
  }));
  EXPECT_FALSE(replacedEarly) << "the save path is replaced only at completion";
  EXPECT_EQ(d.events.back().name, "EVENT_DOWNLOAD_FINISHED");
  EXPECT_TRUE(d.called);
  auto progress = d.Named("EVENT_DOWNLOAD_PROGRESS");
  // 250000 bytes must arrive in several blocks spread over frames; with fewer than three events
  // the comparisons below would prove little.
  ASSERT_GE(progress.size(), 3u);
  for (size_t i = 1; i < progress.size(); ++i) {
    EXPECT_GT(progress[i].frame, progress[i - 1].frame) << "one progress event per frame";
    EXPECT_GT(std::get<double>(progress[i].args[0]), std::get<double>(progress[i - 1].args[0]));
  }
  EXPECT_EQ(std::get<double>(progress.back().args[0]), 1.0);
  EXPECT_EQ(std::get<int64_t>(progress.back().args[1]), 250000);
  EXPECT_TRUE(ReadFile(e.dataDir() / "game.apk") == body);
  EXPECT_FALSE(fs::exists(e.dataDir() / "game.temp"));
  EXPECT_FALSE(d.item.isStartDownload());
  EXPECT_EQ(d.item.GetLength(), 250000);
}

// A partial file of 5000 bytes asks for "bytes=5000-". If the server ignores the range and sends
// the whole file, the item must start over instead of appending 20000 bytes to the 5000. Header
// names are case-insensitive in HTTP, hence the spellings. For a whole or an empty partial file
// the last request carries no range.
TEST(HttpDownloadItem, ResumesAPartialFileOrRestartsWhenTheRangeIsNotHonoured) {
  const std::string body = lzma_fixtures::Sample(20000, 9);
  const struct {
    std::string name;
    std::string partial;
    TestHttpServer::Fault fault;
    std::string range;
  } cases[] = {
      {"resume from 5000", body.substr(0, 5000), {}, "bytes=5000-"},
      {"range ignored", body.substr(0, 5000), {.ignoreRanges = true}, "bytes=5000-"},
      {"header spelt content-range", body.substr(0, 5000), {.contentRangeName = "content-range"}, "bytes=5000-"},
      {"header spelt Content-range", body.substr(0, 5000), {.contentRangeName = "Content-range"}, "bytes=5000-"},
      {"header spelt CONTENT-RANGE", body.substr(0, 5000), {.contentRangeName = "CONTENT-RANGE"}, "bytes=5000-"},
      {"partial already whole", body, {}, ""},
      {"empty partial", "", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Resume run(body, c.fault, c.partial);
    auto& [e, server, download] = run;
    Download& d = *download;
    d.Start();
    // This holds for the empty partial file too: the existence of the file counts, not its size.
    EXPECT_EQ(std::get<bool>(d.events[0].args[0]), true) << "a partial file is resumed";
    ASSERT_TRUE(e.StepUntil([&] { return d.Ended(); }));
    EXPECT_EQ(d.events.back().name, "EVENT_DOWNLOAD_FINISHED");
    EXPECT_TRUE(ReadFile(e.dataDir() / "game.apk") == body);
    auto requests = server.requests("/game.apk");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().range, c.range);
    if (c.partial.size() == 5000 && c.range == "bytes=5000-" && c.fault.ignoreRanges) {
      EXPECT_TRUE(e.Logged("download restarts from zero"));
    }
  }
}

TEST(HttpDownloadItem, AFailedTransferKeepsThePartialFileForTheNextRun) {
  TestEngine e;
  TestHttpServer server;
  const std::string body = lzma_fixtures::Sample(300000, 4);
  server.Serve("/game.apk", body);
  // The fault applies to one request, so the second run meets a sound server without further
  // set-up.
  server.SetFault("/game.apk", {.closeAfterBytes = 120000, .times = 1});
  WriteFile(e.dataDir() / "game.apk", "old");
  {
    Download d(e, server.url("/game.apk"));
    d.Start();
    ASSERT_TRUE(e.StepUntil([&] { return d.Ended(); }));
    EXPECT_EQ(d.events.back().name, "EVENT_DOWNLOAD_ERROR");
    EXPECT_EQ(std::get<std::string>(d.events.back().args[0]), server.url("/game.apk"));
    EXPECT_FALSE(d.called);
    EXPECT_NE(d.item.error(), "");
    EXPECT_TRUE(e.Logged("download failed"));
    EXPECT_EQ(ReadFile(e.dataDir() / "game.apk"), "old");
    // Exactly the bytes received are kept, and the second run continues from there with
    // "bytes=120000-".
    EXPECT_TRUE(ReadFile(e.dataDir() / "game.temp") == body.substr(0, 120000));
  }
  Download again(e, server.url("/game.apk"));
  again.Start();
  ASSERT_TRUE(e.StepUntil([&] { return again.Ended(); }));
  EXPECT_EQ(again.events.back().name, "EVENT_DOWNLOAD_FINISHED");
  EXPECT_EQ(server.requests("/game.apk").back().range, "bytes=120000-");
  EXPECT_TRUE(ReadFile(e.dataDir() / "game.apk") == body);

  // An error status must leave both files alone: its body must not be added to the partial file,
  // and the finished game.apk from the run before stays.
  server.SetFault("/game.apk", {.status = 404});
  WriteFile(e.dataDir() / "game.temp", "part");
  Download missing(e, server.url("/game.apk"));
  missing.Start();
  ASSERT_TRUE(e.StepUntil([&] { return missing.Ended(); }));
  EXPECT_EQ(missing.events.back().name, "EVENT_DOWNLOAD_ERROR");
  EXPECT_EQ(ReadFile(e.dataDir() / "game.temp"), "part");
  EXPECT_TRUE(ReadFile(e.dataDir() / "game.apk") == body);
}

// Answers that cannot continue the partial file end the transfer with an error event and
// leave the partial file as it was, for a later run against a sound server.
TEST(HttpDownloadItem, AnAnswerThatCannotContinueThePartialFileEndsWithAnErrorAndKeepsIt) {
  const std::string body = lzma_fixtures::Sample(20000, 5);
  const std::string partial = body.substr(0, 5000);
  const struct {
    std::string name;
    TestHttpServer::Fault fault;
    std::string kept;  // the temporary file afterwards
    std::string error;  // a part of the error text
  } cases[] = {
      {"206 from an earlier byte", {.rangeShift = -1000}, partial, "instead of 5000"},
      {"206 from a later byte", {.rangeShift = 1000}, partial, "instead of 5000"},
      {"always 416", {.status = 416}, partial, "416"},
      {"stalls after 1000 bytes", {.stallAfterBytes = 1000, .stallMs = 60000}, body.substr(0, 6000), "no byte for"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Resume run(body, c.fault, partial);
    auto& [e, server, download] = run;
    Download& d = *download;
    // Far below the server's stall of 60000 ms, so it is the item that gives up, and the test
    // stays short.
    d.item.stallSeconds = 0.3;
    d.Start();
    ASSERT_TRUE(e.StepUntil([&] { return d.Ended(); }));
    EXPECT_EQ(d.events.back().name, "EVENT_DOWNLOAD_ERROR");
    EXPECT_NE(d.item.error().find(c.error), std::string::npos) << d.item.error();
    EXPECT_FALSE(d.called);
    EXPECT_FALSE(d.item.isStartDownload());
    EXPECT_FALSE(fs::exists(e.dataDir() / "game.apk"));
    EXPECT_TRUE(ReadFile(e.dataDir() / "game.temp") == c.kept);
    // Leaves room for one retry but not for an endless loop of requests, as a constant 416 could
    // cause.
    EXPECT_LE(server.requests("/game.apk").size(), 2u);
    // Lets an answer still held by the server go instead of waiting out the 60 seconds.
    server.ReleaseStalls();
  }
}

TEST(HttpDownloadItem, FramesGoOnWhileTheServerStallsUntilItResumesOrTheObjectGoes) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed while stalled" : "server resumes");
    TestEngine e;
    TestHttpServer server;
    server.Serve("/game.apk", lzma_fixtures::Sample(150000));
    server.SetFault("/game.apk", {.stallAfterBytes = 1000, .stallMs = 60000});
    Download d(e, server.url("/game.apk"));
    d.Start();
    // After this the server sends nothing more, so the byte count must stand still at 1000 while
    // frames pass.
    ASSERT_TRUE(e.StepUntil([&] { return d.item.GetCurrentLength() == 1000; }));
    const int64_t frame = e->time().frameCount();
    e.Step(50);
    // Fifty steps gave fifty frames, so the transfer does not hold up the main loop while it waits
    // for bytes.
    EXPECT_EQ(e->time().frameCount(), frame + 50);
    EXPECT_TRUE(d.item.isStartDownload());
    EXPECT_EQ(d.item.GetCurrentLength(), 1000);
    EXPECT_NEAR(d.item.GetProcess(), 1000.0 / 150000.0, 1e-6);
    if (destroy) {
      e->scene().Destroy(&d.item.sceneObject());
      // The item is gone after this step and d.item must not be used any more; the checks that
      // follow look at files alone.
      e.Step();
      EXPECT_EQ(ReadFile(e.dataDir() / "game.temp").size(), 1000u) << "kept for a later resume";
      EXPECT_FALSE(fs::exists(e.dataDir() / "game.apk"));
      server.ReleaseStalls();
    } else {
      // The release has to meet a stall that has begun, so the test waits for the server to report
      // it.
      ASSERT_TRUE(e.StepUntil([&] { return server.stallsBegun() == 1; }));
      server.ReleaseStalls();
      ASSERT_TRUE(e.StepUntil([&] { return d.Ended(); }));
      EXPECT_EQ(d.events.back().name, "EVENT_DOWNLOAD_FINISHED");
    }
  }
}

}  // namespace
