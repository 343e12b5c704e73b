/*
 * Runs the file updater against a local HTTP server and compares the events it raises, the
 * requests it makes and the files it leaves on disk. A test typically builds an UpdateRun at
 * version 57, publishes version 57 or 58 into a temporary folder, serves that folder and steps the
 * engine by frames until an event arrives. A check reads info.txt, then the module dependency
 * table, then file.txt, and raises EVENT_UPDATE_START; the download itself waits for StartUpdate,
 * which the Lua handlers call from that event. Server faults, blocked paths and a full file system
 * stop runs part-way, and a later check must then complete them.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>

#include "UpdateFixture.h"
#include "bundles/AssetBundleMgr.h"
#include "manifest/ManifestSignature.h"
#include "update/FileUpdateMgr.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::TestHttpServer;
using update_test::File;
using update_test::Publish;
using update_test::UpdateRun;
namespace fs = std::filesystem;

namespace {

using Events = std::vector<std::string>;

// The files installed at version 57, as module, path and content; shared.txt has an empty module
// name. Tests pick files by index (0 a.vbn, 1 b.vbn, 2 shared.txt, 3 d.vbn), so a new entry
// belongs at the end.
const std::vector<File> kLocal = {
    {"main", "main/a.vbn", "alpha"}, {"main", "main/b.vbn", "bravo"}, {"", "shared.txt", "charlie"}, {"main", "main/d.vbn", "delta"}};

// Takes the list by value, so kLocal itself stays as it is. Changed(kLocal, {0}) gives "alpha v2"
// for main/a.vbn and leaves the other three alone. The indices are not checked against the size of
// the list.
std::vector<File> Changed(std::vector<File> files, const std::vector<size_t>& which) {
  for (size_t i : which) files[i].content += " v2";
  return files;
}

// The scripts start the download as soon as the check says what it is.
const char* kStartOnStart = R"lua(
  _G.handler = function(name) if name == "EVENT_UPDATE_START" then FileUpdateMgr.Instance:StartUpdate() end end
)lua";

// The local side is the same in each case; only the published version and files differ. An empty
// `events` means that the exact list is not compared and the looser checks in the loop apply.
TEST(FileUpdateMgr, TheEventsOfACheckForNoneOneAndThreeChangedFiles) {
  // The START and PROGRESS events give the size of the packed container that is transferred, not
  // of the content, so the expected number is computed from the container.
  const std::string size1 = std::to_string(update_test::ContainerOf(Changed(kLocal, {0})[0]).size());
  const struct {
    std::string name;
    uint32_t server;
    std::vector<File> files;
    Events events;
    std::vector<std::string> gone;
  } cases[] = {
      {"the local version is current", 57, kLocal,
       {"EVENT_UPDATE_INFO_PROP status 0", "EVENT_UPDATE_INFO_PROP version 57", "EVENT_UPDATE_END 0 "}, {}},
      {"nothing changed but one file gone", 58, {kLocal[0], kLocal[1], kLocal[2]},
       {"EVENT_UPDATE_INFO_PROP status 0", "EVENT_UPDATE_INFO_PROP version 58", "EVENT_UPDATE_END 0  false"},
       {"main/d.vbn"}},
      {"one file changed", 58, Changed(kLocal, {0}),
       {"EVENT_UPDATE_INFO_PROP status 0", "EVENT_UPDATE_INFO_PROP version 58", "EVENT_UPDATE_START " + size1 + " ",
        "EVENT_UPDATE_PROGRESS 0 1 " + size1, "EVENT_UPDATE_PROGRESS 1 1 " + size1, "EVENT_UPDATE_END 1 "},
       {}},
      {"three files changed", 58, Changed(kLocal, {0, 2, 3}), {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateRun run(57, kLocal);
    TempDir server;
    Publish(server.path(), c.server, c.files);
    TestHttpServer http(server.path());
    run.Lua(kStartOnStart);
    run.manager().CheckUpdate(http.url(), "");
    ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
    // A few frames beyond the end event, so that a stray event raised after it would show up in
    // the exact comparison.
    run.engine().Step(3);
    if (!c.events.empty()) {
      EXPECT_EQ(run.Events(), c.events);
    } else {
      // Eight events: status, version, START, four PROGRESS (0 to 3 files done) and END, so the
      // first PROGRESS is at index 3. Only 25 characters are compared, "EVENT_UPDATE_PROGRESS 0 3"
      // being exactly that long; the byte counts after them are left open.
      const Events events = run.Events();
      ASSERT_EQ(events.size(), 8u);
      EXPECT_EQ(events[3].substr(0, 25), "EVENT_UPDATE_PROGRESS 0 3");
      EXPECT_EQ(events[4].substr(0, 25), "EVENT_UPDATE_PROGRESS 1 3");
      EXPECT_EQ(events[5].substr(0, 25), "EVENT_UPDATE_PROGRESS 2 3");
      EXPECT_EQ(events[6].substr(0, 25), "EVENT_UPDATE_PROGRESS 3 3");
      EXPECT_EQ(events[7], "EVENT_UPDATE_END 3 ");
    }
    EXPECT_EQ(run.DataFile("version.txt"), std::to_string(c.server));
    EXPECT_EQ(run.Eval("configRuns"), "1") << "the configuration runs again at the end";
    // With the server at 57 no newer list is downloaded, so the stored list is compared only for
    // the cases at 58.
    if (c.server > 57) {
      EXPECT_EQ(run.DataFile("File/file.txt"), update_test::ListOf(c.files));
    }
    EXPECT_FALSE(fs::exists(run.data() / "File/file.txt.tmp"));
    for (const File& f : c.files) {
      if (fs::exists(run.data() / "File" / f.path)) {
        EXPECT_EQ(run.DataFile("File/" + f.path), f.content) << f.path;
      }
    }
    for (const auto& g : c.gone) EXPECT_FALSE(fs::exists(run.data() / "File" / g)) << g;
    if (c.server == 57) {
      EXPECT_EQ(http.requests().size(), 1u) << "nothing beyond info.txt";
    }
    EXPECT_EQ(run.Eval("Init.is_updating"), "false");
  }
}

// Both versions are 57, so no lists are compared and nothing is downloaded. The leftovers must
// therefore be cleared on the short path that ends the check early.
TEST(FileUpdateMgr, ACurrentVersionClearsWhatARunKilledAfterItsVersionWriteLeft) {
  UpdateRun run(57, kLocal);
  TempDir server;
  Publish(server.path(), 57, kLocal);
  TestHttpServer http(server.path());
  const fs::path tmp = run.data() / "File/file.txt.tmp";
  const fs::path partial = run.data() / "File/main/a.vbn.partial~";
  // An ofstream creates no folders. This call makes both File and File/main, so it has to come
  // before the two writes.
  fs::create_directories(partial.parent_path());
  // The unnamed streams close at the end of their statements, so both leftovers are complete on
  // disk before the check starts.
  std::ofstream(tmp) << "the list of the killed run";
  std::ofstream(partial) << "half a file";
  run.Lua(kStartOnStart);
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_FALSE(fs::exists(partial));
  EXPECT_EQ(run.DataFile("version.txt"), "57");
}

TEST(FileUpdateMgr, AChangedFileListedWithLengthZeroIsStillFetched) {
  UpdateRun run(57, kLocal);
  TempDir server;
  std::vector<File> files = Changed(kLocal, {1});
  // Only the length in the published list is wrong; the content really changed to "bravo v2".
  // START then announces 0 bytes, since its total comes from the listed lengths, and the file must
  // be fetched all the same.
  files[1].listedLength = 0;
  Publish(server.path(), 58, files);
  TestHttpServer http(server.path());
  run.Lua(kStartOnStart);
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
  EXPECT_TRUE(run.Saw("EVENT_UPDATE_START 0 "));
  EXPECT_TRUE(run.Saw("EVENT_UPDATE_END 1 "));
  EXPECT_EQ(run.DataFile("File/main/b.vbn"), "bravo v2");
}

TEST(FileUpdateMgr, BytesThatFailTheDigestAreFetchedAtMostThreeTimes) {
  // How many answers are corrupted. With 2, the third attempt gets the right bytes and the run
  // ends well; with -1 the fault never runs out and the third failure is final. Either way the
  // server sees exactly three requests.
  for (int wrong : {2, -1}) {
    SCOPED_TRACE(wrong);
    UpdateRun run(57, kLocal);
    TempDir server;
    Publish(server.path(), 58, Changed(kLocal, {0, 1}));
    TestHttpServer http(server.path());
    TestHttpServer::Fault corrupt;
    corrupt.corrupt = true;
    corrupt.times = wrong;
    http.SetFault("/main/a.vbn", corrupt);
    run.Lua(kStartOnStart);
    run.manager().CheckUpdate(http.url(), "");
    // Waiting for either outcome lets one loop serve both cases, and a wrong outcome fails in the
    // checks below instead of running into the step limit.
    ASSERT_TRUE(run.StepUntil([&] { return run.Saw("EVENT_UPDATE_END") || run.Saw("EVENT_UPDATE_ERROR"); }));
    run.engine().Step(5);
    EXPECT_EQ(http.requests("/main/a.vbn").size(), 3u);
    EXPECT_TRUE(run.engine().Logged("md5 is invalid, path:" + http.url("/main/a.vbn")));
    if (wrong == 2) {
      EXPECT_EQ(run.Events().back(), "EVENT_UPDATE_END 2 ") << "counted once it matches";
      EXPECT_EQ(run.DataFile("File/main/a.vbn"), "alpha v2");
    } else {
      EXPECT_TRUE(run.Saw("EVENT_UPDATE_ERROR 1 ")) << "transfers under way may still end after it";
      EXPECT_FALSE(run.Saw("EVENT_UPDATE_END"));
      EXPECT_EQ(run.DataFile("version.txt"), "57");
      EXPECT_EQ(run.DataFile("File/main/a.vbn"), "alpha") << "the wrong bytes never reach the file";
    }
  }
}

// The codes follow a pattern: the last digit is 1 for a failed answer and 2 for a time-out, and a
// leading 1, 3 or 4 stands for info.txt, file.txt or the dependency table. A content file has no
// leading digit, so its codes are plain 1 and 2.
TEST(FileUpdateMgr, FailedFetchesEndWithTheirCodes) {
  TestHttpServer::Fault error;
  error.status = 500;
  TestHttpServer::Fault stall;
  // The server holds back its first byte for 60 s of real time. The client's own time-out ends the
  // wait much sooner, because the test makes the frames long.
  stall.delayFirstByteMs = 60000;
  const struct {
    std::string path;
    TestHttpServer::Fault fault;
    std::string event;
    // How many requests the server must see for the path. Manifests get three attempts for either
    // fault; a content file gets three after an error status but one after a time-out.
    size_t fetches;
  } cases[] = {
      {"/info.txt", error, "EVENT_UPDATE_ERROR 11", 3},
      {"/info.txt", stall, "EVENT_UPDATE_ERROR 12", 3},
      {"/module_dependency.txt", error, "EVENT_UPDATE_ERROR 41", 3},
      {"/module_dependency.txt", stall, "EVENT_UPDATE_ERROR 42", 3},
      {"/file.txt", error, "EVENT_UPDATE_ERROR 31", 3},
      {"/file.txt", stall, "EVENT_UPDATE_ERROR 32", 3},
      {"/main/b.vbn", error, "EVENT_UPDATE_ERROR 1 ", 3},
      {"/main/b.vbn", stall, "EVENT_UPDATE_ERROR 2 ", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    UpdateRun run(57, kLocal);
    TempDir server;
    Publish(server.path(), 58, Changed(kLocal, {1}));
    TestHttpServer http(server.path());
    http.SetFault(c.path, c.fault);
    run.Lua(kStartOnStart);
    run.manager().CheckUpdate(http.url(), "");
    // While the client waits on a stalled answer, long frames reach its time-out soon: a file's
    // (600 s, not tried again) at once, a manifest's (2 or 3 s) in some frames, so that each of
    // its next attempts still reaches the server.
    const double stalledFrame = c.path.rfind("/main/", 0) == 0 ? 20.0 : 0.1;
    ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_ERROR", 60, [&] {
      const auto r = http.requests();
      // Frames are lengthened only while the newest request is the stalled one, so the fetches
      // before it are not timed out by mistake. At 20 s a frame, a file's 600 s pass in 30 frames;
      // at 0.1 s, a manifest's 2 s take 20.
      return c.fault.delayFirstByteMs > 0 && !r.empty() && r.back().path == c.path ? stalledFrame : 0.0;
    }));
    EXPECT_EQ(run.Events().back(), c.event);
    EXPECT_EQ(http.requests(c.path).size(), c.fetches);
    EXPECT_EQ(run.DataFile("version.txt"), "57");
    // Ends the 60 s waits the server still holds, before the server goes out of scope.
    http.ReleaseStalls();
  }
}

TEST(FileUpdateMgr, AStartUpdateDuringARunLeavesItAloneAndOneAfterAFailureFetchesWhatIsLeft) {
  // a.vbn and d.vbn are delayed so that they are still in transfer when b.vbn has used up its
  // attempts. The StartUpdate from the error handler thus meets transfers that are under way.
  TestHttpServer::Fault slow;
  slow.delayFirstByteMs = 300;
  TestHttpServer::Fault failing;
  failing.status = 500;
  failing.times = 3;  // one run's three attempts
  // Each handler calls StartUpdate or CheckUpdate at an awkward moment. The globals `retried` and
  // `again` make the extra call happen once; without them the new START or ERROR event would
  // trigger it over and over.
  const struct {
    std::string name;
    std::string handler;
  } cases[] = {
      {"twice at the start", R"lua(
        _G.handler = function(name)
          if name == "EVENT_UPDATE_START" then
            FileUpdateMgr.Instance:StartUpdate()
            FileUpdateMgr.Instance:StartUpdate()
          end
        end)lua"},
      {"again at once after a file failed", R"lua(
        _G.handler = function(name)
          if name == "EVENT_UPDATE_START" then FileUpdateMgr.Instance:StartUpdate() end
          if name == "EVENT_UPDATE_ERROR" and not _G.retried then
            _G.retried = true
            FileUpdateMgr.Instance:StartUpdate()
          end
        end)lua"},
      {"after a new check that began during the run", R"lua(
        _G.handler = function(name)
          if name == "EVENT_UPDATE_START" then
            FileUpdateMgr.Instance:StartUpdate()
            if not _G.again then _G.again = true; FileUpdateMgr.Instance:CheckUpdate("", "") end
          end
        end)lua"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateRun run(57, kLocal);
    TempDir server;
    const std::vector<File> files = Changed(kLocal, {0, 1, 3});
    Publish(server.path(), 58, files);
    TestHttpServer http(server.path());
    http.SetFault("/main/a.vbn", slow);
    http.SetFault("/main/d.vbn", slow);
    // The failing fault goes only to the case whose name contains "failed", so renaming that case
    // changes what is tested. After its three 500 answers the fault is used up, and the restarted
    // run gets the file.
    if (c.name.find("failed") != std::string::npos) http.SetFault("/main/b.vbn", failing);
    run.Lua(c.handler);
    run.manager().CheckUpdate(http.url(), "");
    ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
    run.engine().Step(5);
    const Events events = run.Events();
    // Exactly one end event, although StartUpdate was called more than once; rfind with position 0
    // is a starts-with test.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("EVENT_UPDATE_END", 0) == 0; }), 1);
    EXPECT_EQ(events.back().rfind("EVENT_UPDATE_END", 0), 0u) << "no file arrives after the end";
    for (const File& f : files) EXPECT_EQ(run.DataFile("File/" + f.path), f.content) << f.path;
    EXPECT_EQ(run.DataFile("File/file.txt"), update_test::ListOf(files));
    EXPECT_EQ(run.DataFile("version.txt"), "58");
  }
}

TEST(FileUpdateMgr, AStartUpdateThatNoComparisonPrecededWritesNothing) {
  // Without a compared list there is nothing the run could write but an empty list and version 0,
  // after which the next check would fetch every file again.
  for (bool checkedFirst : {false, true}) {
    SCOPED_TRACE(checkedFirst ? "after a check that found the version current" : "before any check");
    UpdateRun run(57, kLocal);
    TempDir server;
    Publish(server.path(), 57, kLocal);
    TestHttpServer http(server.path());
    // A check that finds the version current ends before any lists are compared, so it gives
    // StartUpdate as little to work with as no check at all.
    if (checkedFirst) {
      run.manager().CheckUpdate(http.url(), "");
      ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
    }
    // Drops the events of the first check, so the empty list expected below speaks for StartUpdate
    // alone.
    run.Lua("_G.events = {}");
    run.manager().StartUpdate();
    run.engine().Step(3);
    EXPECT_EQ(run.Events(), Events{});
    EXPECT_EQ(run.DataFile("version.txt"), "57");
    EXPECT_EQ(run.DataFile("File/file.txt"), update_test::ListOf(kLocal));
    EXPECT_TRUE(run.engine().Logged("StartUpdate: no check has compared the file lists"));
  }
}

TEST(FileUpdateMgr, ADownloadedDependencyTableNamingPathsIsMalformed) {
  UpdateRun run(57, kLocal);
  // The module is made an owned one, so the table's line for it concerns this client. The snapshot
  // of owned modules is taken after this, so "evil" is part of what must stay unchanged.
  AssetBundleMgr::DirectlyAddModule("evil");
  const std::vector<std::string> owned = AssetBundleMgr::OwnedModules();
  TempDir server;
  // The fourth argument is the text of the dependency table: a module, a colon, then dependencies
  // parted by bars. The first dependency is already refused, so the logged message names
  // "../../.." and not "/etc".
  Publish(server.path(), 58, Changed(kLocal, {0}), "evil:../../..|/etc\n");
  TestHttpServer http(server.path());
  run.Lua(kStartOnStart);
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_ERROR"));
  EXPECT_EQ(run.Events().back(), "EVENT_UPDATE_ERROR 41");
  EXPECT_TRUE(run.engine().Logged("load module dependency error:the module dependency table: line 1: dependency: "
                                  "\"../../..\" of \"evil\" is refused"));
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), owned) << "nothing of the table is taken";
  EXPECT_TRUE(AssetBundleMgr::ModuleDependencies("evil").empty());
  EXPECT_TRUE(http.requests("/file.txt").empty()) << "the check stops at the table";
  EXPECT_EQ(run.DataFile("version.txt"), "57");
}

TEST(FileUpdateMgr, LinesOfModulesNotOwnedAreNeitherFetchedNorKept) {
  std::vector<File> local = kLocal;
  // This becomes index 4, after the four entries of kLocal. Its module is not among those the run
  // owns, although its file is installed.
  local.push_back({"pvp", "pvp/arena.vbn", "sand"});
  UpdateRun run(57, local);
  TempDir server;
  std::vector<File> files = Changed(local, {0});
  // The published content differs from the local one, so the line would lead to a fetch if the
  // module were owned; the missing request therefore shows that ownership decided.
  files[4].content = "new sand";
  Publish(server.path(), 58, files);
  TestHttpServer http(server.path());
  run.Lua(kStartOnStart);
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
  EXPECT_TRUE(http.requests("/pvp/arena.vbn").empty());
  EXPECT_FALSE(fs::exists(run.data() / "File/pvp/arena.vbn")) << "what a module no longer owned had downloaded goes";
  EXPECT_EQ(run.DataFile("File/file.txt").find("pvp/"), std::string::npos);
}

TEST(FileUpdateMgr, ABundleLineOffersANewerPackageAndEndsTheCheck) {
  UpdateRun run(57, kLocal);
  TempDir server;
  TestHttpServer http(server.path());
  // The server is started before publishing because the bundle lines need its URL. The first line
  // offers version 57, which is no newer than the installed 57, and is passed over; the second
  // offers 60 and is taken.
  Publish(server.path(), 58, Changed(kLocal, {0}), "",
          "status$1\nbundle$57|" + http.url("/old.apk") + "\nbundle$60|" + http.url("/game-60.apk") + "\n");
  testing_support::WriteFile(server.path() / "game-60.apk", "new package");
  std::string installed;
  // The callback stands in for the installation and records the path it was given, so the test can
  // read back the downloaded package.
  run.manager().SetInstallBundle([&](const std::string& path) { installed = path; });
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_NEW_BUNDLE_DOWNLOADED"));
  run.engine().Step(2);
  const std::string offer = "60|" + http.url("/game-60.apk");
  const Events events = run.Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "EVENT_NEW_BUNDLE_FOUND " + offer), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "EVENT_NEW_BUNDLE_DOWNLOADED " + offer), events.end());
  EXPECT_FALSE(run.Saw("EVENT_UPDATE_INFO_PROP version")) << "the lines after the offer are not looked at";
  EXPECT_EQ(installed, (run.data() / "game-60.apk").string());
  EXPECT_EQ(ReadFile(installed), "new package");
  EXPECT_EQ(run.engine()->scene().Find("download_bundle"), nullptr);
  EXPECT_TRUE(http.requests("/old.apk").empty()) << "not newer than the origin version";
}

TEST(FileUpdateMgr, ACheckDuringAPackageDownloadStartsNoSecondOne) {
  // Two downloads of one package would write into the same temporary file.
  UpdateRun run(57, kLocal);
  TempDir server;
  TestHttpServer http(server.path());
  Publish(server.path(), 58, kLocal, "", "bundle$60|" + http.url("/game-60.apk") + "\n");
  std::string package(300000, '\0');
  // The pattern repeats only every 251 bytes (i = 36 gives 252 % 251 = 1), so a piece written
  // twice or at a wrong offset by most distances changes the content.
  for (size_t i = 0; i < package.size(); ++i) package[i] = static_cast<char>(i * 7 % 251);
  testing_support::WriteFile(server.path() / "game-60.apk", package);
  TestHttpServer::Fault held;  // the first download waits part-way until the second offer is handled
  // The server sends 60000 of the 300000 bytes and then waits, which keeps the first download
  // unfinished while the second check makes its offer.
  held.stallAfterBytes = 60000;
  held.stallMs = 60000;
  held.times = 1;
  http.SetFault("/game-60.apk", held);
  std::vector<std::string> installed;
  run.manager().SetInstallBundle([&](const std::string& path) { installed.push_back(ReadFile(path)); });
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_NEW_BUNDLE_FOUND"));
  run.manager().CheckUpdate(http.url(), "");
  // The second check still raises its FOUND event; what it must not do is start another transfer.
  // Two FOUND events show that the second offer has been handled.
  ASSERT_TRUE(run.StepUntil([&] {
    const Events e = run.Events();
    return std::count_if(e.begin(), e.end(), [](const std::string& x) { return x.rfind("EVENT_NEW_BUNDLE_FOUND", 0) == 0; }) == 2;
  }));
  // Released once the server waits, so the release cannot come before the wait.
  ASSERT_TRUE(run.StepUntil([&] { return http.stallsBegun() >= 1; }));
  http.ReleaseStalls();
  ASSERT_TRUE(run.StepUntilEvent("EVENT_NEW_BUNDLE_DOWNLOADED"));
  // Extra frames in which a second request or a second installation would have time to appear.
  run.engine().Step(20);
  EXPECT_EQ(http.requests("/game-60.apk").size(), 1u);
  ASSERT_EQ(installed.size(), 1u);
  // A plain comparison inside EXPECT_TRUE; EXPECT_EQ would print both 300000-byte strings on a
  // mismatch.
  EXPECT_TRUE(installed[0] == package) << "the package arrives whole";
  EXPECT_TRUE(run.engine().Logged("the package " + http.url("/game-60.apk") + " is being downloaded already"));

  // Once that download has ended, failed or not, a later offer starts one again; a failed
  // one's object goes then.
  TestHttpServer::Fault refused;
  // One 500 answer is enough to raise the error event: a package download is not tried again by
  // itself, unlike the files of an update.
  refused.status = 500;
  refused.times = 1;
  http.SetFault("/game-60.apk", refused);
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_DOWNLOAD_ERROR"));
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntil([&] { return installed.size() == 2; }));
  run.engine().Step(2);
  // The three requests are the held download, the refused one and the one that succeeded after it.
  EXPECT_EQ(http.requests("/game-60.apk").size(), 3u);
  EXPECT_TRUE(installed[1] == package);
  EXPECT_EQ(run.engine()->scene().Find("download_bundle"), nullptr);
}

TEST(FileUpdateMgr, ACheckWithoutAUrlKeepsTheLastOneAndTryAddModuleStartsOne) {
  UpdateRun run(57, kLocal);
  TempDir server;
  Publish(server.path(), 57, kLocal);
  TestHttpServer http(server.path());
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
  // The events are cleared first, so the next wait cannot be satisfied by the end event of the
  // first check. No URL is given here; the check that TryAddModule starts uses the one set above.
  run.Lua("_G.events = {}; assert(AssetBundleMgr.TryAddModule('pvp'))");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
  EXPECT_EQ(run.Events().back(), "EVENT_UPDATE_END 0 pvp") << "the version is current: nothing is fetched";
  // One request from the explicit check and one from the check TryAddModule started.
  EXPECT_EQ(http.requests("/info.txt").size(), 2u);
  EXPECT_FALSE(fs::exists(run.data() / "owned_modules.txt"));
}

TEST(FileUpdateMgr, AFailedWriteEndsTheRunAndLosesNothing) {
  TempDir mount;
  // Mounting needs privileges that a test run may lack. `tmpfs` records whether it worked, and the
  // test then takes one of two ways to make a write fail.
  const bool tmpfs = ::mount("tmpfs", mount.str().c_str(), "tmpfs", 0, "size=600k") == 0;
  // Declared after the temporary folder and before the run, so it is destroyed after the run and
  // before the folder is removed. MNT_DETACH lets the unmount succeed even if something on the
  // file system is still in use.
  struct Unmount {
    bool on;
    std::string path;
    ~Unmount() {
      if (on) ::umount2(path.c_str(), MNT_DETACH);
    }
  } unmount{tmpfs, mount.str()};
  std::vector<File> files = kLocal;
  // Content that does not compress, too much for the small file system at once.
  std::string noise(300 << 10, '\0');
  uint32_t x = 1;
  // A linear congruential generator with a fixed seed, so the bytes are the same in each run. The
  // top byte is used because the low bits of such a generator repeat after short periods. The
  // first step gives x = 1015568748, whose top byte is 60.
  for (auto& ch : noise) ch = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  files[0].content = noise;
  // Dropping 1000 bytes and adding one makes the content differ from the first file's. The two
  // hold 307200 and 306201 bytes; in pages of 4 KiB that is 75 each, together the whole 600 KiB of
  // the mount, which also has to hold the other files.
  files[1].content = noise.substr(1000) + "b";
  // On the small mount the data folder goes inside it, so the updater's writes run out of room
  // there; otherwise an empty path is passed.
  UpdateRun run(57, kLocal, tmpfs ? mount.path() / "data" : fs::path());
  if (!tmpfs) {
    // Without a small file system to fill, a folder where the file's replacement goes makes
    // its write fail the same way.
    fs::create_directories(run.data() / "File/main/b.vbn.partial~");
  }
  TempDir server;
  Publish(server.path(), 58, files);
  TestHttpServer http(server.path());
  run.Lua(kStartOnStart);
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_ERROR"));
  run.engine().Step(5);
  EXPECT_TRUE(run.Saw("EVENT_UPDATE_ERROR 1 ")) << "transfers under way may still end after it";
  EXPECT_FALSE(run.Saw("EVENT_UPDATE_END"));
  // The logged path is checked only down to its folder, because either of the two large files may
  // be the one that finds no room.
  EXPECT_TRUE(run.engine().Logged("write file error:" + (run.data() / "File/main/").string()));
  EXPECT_TRUE(run.engine().Logged(tmpfs ? "No space left on device" : "Is a directory"));
  EXPECT_EQ(run.DataFile("version.txt"), "57");
  EXPECT_EQ(run.DataFile("File/file.txt"), update_test::ListOf(kLocal)) << "the old list stays";
  // Only the two changed files can be in either state: one may have been replaced before the other
  // failed. A mixture or a shortened file would match neither content.
  for (size_t i = 0; i < 2; ++i) {
    const std::string now = run.DataFile("File/" + files[i].path);
    EXPECT_TRUE(now == kLocal[i].content || now == files[i].content) << "old or new, never torn: " << files[i].path;
  }
  // Room again: a later check completes.
  fs::remove_all(run.data() / "File/main/b.vbn.partial~");
  // The failed run must not leave any half-written replacement in the data folder, at whatever
  // depth.
  for (const auto& entry : fs::recursive_directory_iterator(run.data() / "File")) {
    EXPECT_EQ(entry.path().string().find(".partial~"), std::string::npos) << entry.path();
  }
  if (tmpfs) {
    // Remounting changes the size limit and keeps the files, so the next check starts from exactly
    // what the failed run left.
    ASSERT_EQ(::mount("tmpfs", mount.str().c_str(), "tmpfs", MS_REMOUNT, "size=4m"), 0);
  }
  run.Lua("_G.events = {}");
  // An empty URL means the last one, and the server is still running, so this check reaches the
  // same published version.
  run.manager().CheckUpdate("", "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
  EXPECT_EQ(run.DataFile("version.txt"), "58");
  EXPECT_EQ(run.DataFile("File/main/a.vbn"), noise);
}

// A stall ends in code 2, the time-out; a cut-off body, wrong bytes, an error status and a
// vanished server all end in code 1. In each case the version must stay at 57, which is what makes
// the later check compare and fetch again.
TEST(FileUpdateMgr, FaultsOfTheServerEndWithTheirEventAndALaterCheckCompletes) {
  TestHttpServer::Fault stallMidBody;
  stallMidBody.stallAfterBytes = 100;
  stallMidBody.stallMs = 60000;
  TestHttpServer::Fault truncated;
  truncated.closeAfterBytes = 100;
  TestHttpServer::Fault wrong;
  wrong.corrupt = true;
  TestHttpServer::Fault error;
  error.status = 500;
  const struct {
    std::string name;
    TestHttpServer::Fault fault;
    bool stopServer;
    std::string event;
  } cases[] = {
      {"a stall in the body", stallMidBody, false, "EVENT_UPDATE_ERROR 2 "},
      {"a truncated body", truncated, false, "EVENT_UPDATE_ERROR 1 "},
      {"wrong bytes for ever", wrong, false, "EVENT_UPDATE_ERROR 1 "},
      {"an error status", error, false, "EVENT_UPDATE_ERROR 1 "},
      {"the server gone mid-run", {}, true, "EVENT_UPDATE_ERROR 1 "},
  };
  std::vector<File> files = Changed(kLocal, {0, 1, 2, 3});
  files[0].content = std::string(200000, 'x') + "a";  // long enough to be mid-transfer when it fails
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateRun run(57, kLocal);
    TempDir server;
    Publish(server.path(), 58, files);
    // Held by pointer, so one case can destroy the server in the middle of a run and start another
    // on the same folder.
    auto http = std::make_unique<TestHttpServer>(server.path());
    if (!c.stopServer) http->SetFault("/main/a.vbn", c.fault);
    run.Lua(c.stopServer ? R"lua(
      _G.handler = function(name)
        if name == "EVENT_UPDATE_START" then FileUpdateMgr.Instance:StartUpdate() end
        if name == "EVENT_UPDATE_PROGRESS" then _G.progressed = true end
      end)lua"
                         : kStartOnStart);
    run.manager().CheckUpdate(http->url(), "");
    if (c.stopServer) {
      ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_START"));
      http.reset();  // before the transfers begin
    }
    // While the client waits on a stalled body (600 s), long frames reach its time-out soon.
    ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_ERROR", 60, [&] {
      // The pointer is tested before it is used, because it is null once the server has been
      // stopped. Frames stay short until a.vbn has been requested, so the manifests before it are
      // not timed out.
      return c.fault.stallAfterBytes >= 0 && http && !http->requests("/main/a.vbn").empty() ? 20.0 : 0.0;
    }));
    run.engine().Step(5);
    EXPECT_TRUE(run.Saw(c.event)) << "transfers under way may still end after it";
    EXPECT_FALSE(run.Saw("EVENT_UPDATE_END"));
    EXPECT_EQ(run.DataFile("version.txt"), "57");
    if (http) {
      http->ClearFaults();
      http->ReleaseStalls();
    } else {
      http = std::make_unique<TestHttpServer>(server.path());
    }
    run.Lua("_G.events = {}");
    // The URL is passed again instead of being left empty, since a restarted server may have a
    // different one.
    run.manager().CheckUpdate(http->url(), "");
    ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END", 60));
    EXPECT_EQ(run.DataFile("version.txt"), "58");
    // All four files are compared, both those that arrived during the failed run and those the
    // second run had to fetch.
    for (const File& f : files) EXPECT_EQ(run.DataFile("File/" + f.path), f.content);
  }
}

TEST(FileUpdateMgr, SignedManifestsAreCheckedWhenAKeyIsSet) {
  const ManifestSignature::KeyPair key = ManifestSignature::Generate();
  const ManifestSignature::KeyPair other = ManifestSignature::Generate();
  // Writes a .sig file next to each of the three manifests, made with the given private key. It
  // reads what is in the folder, so it must run after Publish.
  auto sign = [&](const fs::path& server, const std::string& pem) {
    for (const char* name : {"info.txt", "module_dependency.txt"}) {
      testing_support::WriteFile(server / (std::string(name) + ".sig"), ManifestSignature::Sign(pem, ReadFile(server / name)));
    }
    // file.txt is served packed, but its signature covers the unpacked text, so the list is
    // unpacked before signing. A signature over the container bytes would not match.
    const auto list = LzmaHelper::UnzipBuffer(LocalFile::Read((server / "file.txt").string()));
    testing_support::WriteFile(server / "file.txt.sig", ManifestSignature::Sign(pem, std::string(list.begin(), list.end())));
  };
  // Each failing case starts from a fully signed folder and spoils one signature, so the code
  // names the manifest that was refused: 11, 41 or 31, the same codes as for a failed fetch.
  const struct {
    std::string name;
    std::function<void(const fs::path&)> prepare;
    std::string event;
  } cases[] = {
      {"every signature right", [&](const fs::path& s) { sign(s, key.privatePem); }, "EVENT_UPDATE_END 1 "},
      {"no signature for info.txt", [&](const fs::path& s) { sign(s, key.privatePem); fs::remove(s / "info.txt.sig"); },
       "EVENT_UPDATE_ERROR 11"},
      {"the dependency table signed by another key",
       [&](const fs::path& s) {
         sign(s, key.privatePem);
         testing_support::WriteFile(s / "module_dependency.txt.sig",
                                    ManifestSignature::Sign(other.privatePem, ReadFile(s / "module_dependency.txt")));
       },
       "EVENT_UPDATE_ERROR 41"},
      {"the list's signature over other text",
       [&](const fs::path& s) {
         sign(s, key.privatePem);
         // The key is the right one and only the signed text is wrong, so this case fails only if
         // the signature is really checked against the list.
         testing_support::WriteFile(s / "file.txt.sig", ManifestSignature::Sign(key.privatePem, "something else"));
       },
       "EVENT_UPDATE_ERROR 31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateRun run(57, kLocal);
    DownloadSettings settings;
    settings.update_public_key = key.publicHex;
    // The key is set before CheckUpdate, so the very first manifest of this check is already held
    // to it.
    IOManager::Instance().SetDownloadSettings(settings);
    TempDir server;
    // The table is given a line here, so the signature over it covers some text.
    Publish(server.path(), 58, Changed(kLocal, {0}), "pvp:main\n");
    c.prepare(server.path());
    TestHttpServer http(server.path());
    run.Lua(kStartOnStart);
    run.manager().CheckUpdate(http.url(), "");
    ASSERT_TRUE(run.StepUntil([&] { return run.Saw("EVENT_UPDATE_END") || run.Saw("EVENT_UPDATE_ERROR"); }));
    EXPECT_EQ(run.Events().back(), c.event);
  }
  // Without a key nothing but the manifests is fetched.
  UpdateRun plain(57, kLocal);
  TempDir server;
  Publish(server.path(), 58, Changed(kLocal, {0}));
  TestHttpServer http(server.path());
  plain.Lua(kStartOnStart);
  plain.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(plain.StepUntilEvent("EVENT_UPDATE_END"));
  for (const auto& r : http.requests()) EXPECT_EQ(r.path.find(".sig"), std::string::npos) << r.path;
}

TEST(FileUpdateMgr, TheLightCheckAUrlFileAndAReplay) {
  UpdateRun run(57, kLocal);
  TempDir server;
  Publish(server.path(), 58, Changed(kLocal, {0}), "", "status$3\nnotice$hello\n");
  // The first byte, 0x2a, is the 42 that ReadUInt8 must return in the replay handler.
  testing_support::WriteFile(server.path() / "replays/match1.bin", std::string("\x2a\x07", 2));
  testing_support::WriteFile(server.path() / "news.txt", "fresh news");
  TestHttpServer http(server.path());
  run.manager().CheckUpdate(http.url(), "");  // sets the URL the light check uses
  // No handler calls StartUpdate here, so the full check stops at its START event and downloads no
  // files. The version on disk stays 57, which the light check reports below.
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_START"));
  run.Lua(R"lua(
    _G.events = {}
    local m = FileUpdateMgr.Instance
    m:CheckIfNeedUpdate()
    m:DownloadUrlFile(m.url .. "/news.txt", function(request, result) _G.news = request.text .. "|" .. result end)
    _G.handler = function(name) if name == "EVENT_REPLAY_DATA" then _G.replay = BinaryDataReader.ReadUInt8() end end
    m:LoadReplayFile(m.url .. "/replays", "match 1.bin")
  )lua");
  // The light check, the URL file and the replay finish independently, so the wait asks for all
  // three results. A global that is not yet set evaluates to "nil".
  ASSERT_TRUE(run.StepUntil(
      [&] { return run.Saw("EVENT_CHECK_UPDATE") && run.Eval("news") != "nil" && run.Eval("replay") != "nil"; }, 20));
  EXPECT_EQ(run.Events().size(), 5u);
  EXPECT_TRUE(run.Saw("EVENT_CHECK_INFO_PROP status 3"));
  EXPECT_TRUE(run.Saw("EVENT_CHECK_INFO_PROP notice hello"));
  // The server's version comes first, then the local one.
  EXPECT_TRUE(run.Saw("EVENT_CHECK_UPDATE 58 57"));
  EXPECT_TRUE(run.Saw("EVENT_REPLAY_DATA"));
  // The handler joins the text and the result with a bar, so nothing after the bar means that the
  // result string was empty.
  EXPECT_EQ(run.Eval("news"), "fresh news|");
  EXPECT_EQ(run.Eval("replay"), "42");
  EXPECT_EQ(run.Eval("FileUpdateMgr.Instance:GetAppVersion()"), "58");
  EXPECT_EQ(run.Eval("FileUpdateMgr.Instance:GetAppStatus()"), "3");
  EXPECT_EQ(run.Eval("FileUpdateMgr.Instance.needUpdate"), "true") << "the check found a file to fetch";
  EXPECT_EQ(http.requests("/replays/match1.bin").size(), 1u) << "blanks removed, no query";
  EXPECT_FALSE(http.requests("/news.txt").at(0).query.empty()) << "a cache-busting query";
}

TEST(FileUpdateMgr, TheNewScriptsRunAfterTheUpdate) {
  UpdateRun run(57, kLocal);
  LuaManager::Instance().LoadConfig();  // the package's configuration, its archive open since
  EXPECT_EQ(run.Eval("configRuns"), "1");
  std::vector<File> files = kLocal;
  // An extra file in the list, not a changed one. Its script sets configRuns to 100, which tells
  // it apart from the package's configuration, which left 1 above.
  files.push_back({"main", "main/lua/config.vbn", update_test::ScriptArchive("main/lua/config", "_G.configRuns = 100\nreturn true")});
  TempDir server;
  Publish(server.path(), 58, files);
  TestHttpServer http(server.path());
  run.Lua(kStartOnStart);
  run.manager().CheckUpdate(http.url(), "");
  ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
  EXPECT_EQ(run.Eval("configRuns"), "100") << "the downloaded configuration, not the open package copy";
}

TEST(FileUpdateMgr, AnUpdateStoppedWhileItsListOrVersionIsWrittenIsCompletedByTheNextCheck) {
  // Where a kill between the last file and the version would leave a run: every file in place,
  // and the list or the version still the old one.
  for (const char* blocked : {"File/file.txt", "version.txt"}) {
    // A folder with the name of the temporary file makes the write of that one target fail, while
    // the content files go through.
    SCOPED_TRACE(blocked);
    UpdateRun run(57, kLocal);
    TempDir server;
    const std::vector<File> files = Changed(kLocal, {0, 1});
    Publish(server.path(), 58, files);
    TestHttpServer http(server.path());
    fs::create_directories(run.data() / (std::string(blocked) + ".partial~"));
    run.Lua(kStartOnStart);
    run.manager().CheckUpdate(http.url(), "");
    ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_ERROR"));
    // Holds for both cases because the version is written last: a list that could not be written
    // must keep the new version from being recorded. Were 58 stored here, the next check would
    // find the version current and never repair the list.
    EXPECT_EQ(run.DataFile("version.txt"), "57");
    fs::remove_all(run.data() / (std::string(blocked) + ".partial~"));
    run.Lua("_G.events = {}");
    // The blocking folder is gone and the last URL is reused. Since 57 is still recorded, the
    // lists are compared again and the run can write what was lacking.
    run.manager().CheckUpdate("", "");
    ASSERT_TRUE(run.StepUntilEvent("EVENT_UPDATE_END"));
    EXPECT_EQ(run.DataFile("version.txt"), "58");
    EXPECT_EQ(run.DataFile("File/file.txt"), update_test::ListOf(files));
    for (const File& f : files) EXPECT_EQ(run.DataFile("File/" + f.path), f.content);
  }
}

}  // namespace
