// The real outpost, headless, on packages made by outpost-pack build, updating from Debian's
// nginx serving the server folders those builds make.
#include <gtest/gtest.h>

#include <filesystem>

#include "UpdateGame.h"
#include "support/NginxServer.h"

using e2e::Build;
using e2e::GameRun;
using e2e::GameVersion;
using testing_support::NginxServer;
using testing_support::ReadFile;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

struct Game {
  TempDir dir;
  fs::path content = dir.path() / "content";
  fs::path package = dir.path() / "package";
  fs::path server = dir.path() / "server";
  fs::path data = dir.path() / "data";
  fs::path settings = dir.path() / "settings.json";
  std::unique_ptr<NginxServer> nginx;

  // Writes the game files for v and builds them into the server folder, and into the package
  // folder as well when package_too is true. Otherwise Build gets an empty path and the package
  // keeps its older build, which is how the server gets ahead of it. nginx starts after the first
  // build and is reused by later calls, so the URL handed to the runs belongs to one server for
  // the whole test.
  void Publish(const GameVersion& v, bool package_too) {
    e2e::WriteGame(content, v);
    Build(content, v.version, package_too ? package : fs::path(), server, settings);
    if (!nginx) nginx = std::make_unique<NginxServer>(server);
    ASSERT_TRUE(nginx->running()) << nginx->failure();
  }
};

// Four launches share s.data, so each one starts from what the one before left there. Their order
// is part of the test: the last launch expects the module that the third one added.
TEST(UpdateEndToEnd, FirstLaunchThenUpdatesAModuleAndAnOverInstallation) {
  Game s;
  s.Publish(e2e::Version(1), true);
  {
    GameRun run(s.package, s.data, s.nginx->url());
    ASSERT_EQ(run.Finish(), 0) << run.Log();
    EXPECT_NE(run.Log().find("first launch."), std::string::npos);
    EXPECT_NE(run.Log().find("game: event EVENT_UPDATE_END 0 "), std::string::npos) << "current: nothing to fetch";
    EXPECT_NE(run.Log().find("game: now 1 config 1"), std::string::npos);
    EXPECT_EQ(e2e::DifferenceFromServer(s.data, s.package, s.server, {}), "");
  }
  // Taken before the first update and compared again before version 4 is built into the same
  // folder, since that build changes the package on purpose.
  const auto packageFiles = e2e::Snapshot(s.package);

  // Version 2 on the server: changed, added and removed files.
  s.Publish(e2e::Version(2, 10, {1, 2}, {3}), false);
  {
    // The package is still version 1 here, so what makes this run version 2 can only have come
    // from the server.
    GameRun run(s.package, s.data, s.nginx->url());
    ASSERT_EQ(run.Finish(), 0) << run.Log();
    const std::string log = run.Log();
    EXPECT_NE(log.find("game: event EVENT_UPDATE_START"), std::string::npos) << log;
    EXPECT_NE(log.find("game: event EVENT_UPDATE_PROGRESS 0 "), std::string::npos);
    EXPECT_NE(log.find("game: now 2 config 2"), std::string::npos) << "the new scripts run after the update";
    EXPECT_EQ(e2e::DifferenceFromServer(s.data, s.package, s.server, {}), "");
    EXPECT_FALSE(fs::exists(s.data / "File/main/data/f3.vbn"));
  }

  // Version 3, and the player adds the module pvp.
  s.Publish(e2e::Version(3, 10, {1, 2, 4}, {3}), false);
  {
    // The module name is passed to this launch alone. It ends up in owned_modules.txt, and from
    // here on the comparison with the server includes pvp.
    GameRun run(s.package, s.data, s.nginx->url(), "pvp");
    ASSERT_EQ(run.Finish(), 0) << run.Log();
    EXPECT_NE(run.Log().find("game: event EVENT_UPDATE_END 6 pvp"), std::string::npos) << run.Log();
    EXPECT_NE(run.Log().find("game: pvp says pvp of version 3"), std::string::npos);
    EXPECT_EQ(ReadFile(s.data / "owned_modules.txt"), "pvp\n");
    EXPECT_EQ(e2e::DifferenceFromServer(s.data, s.package, s.server, {"pvp"}), "");
  }
  EXPECT_EQ(e2e::Snapshot(s.package), packageFiles) << "the package area is only read";

  // A newer package (4) installed over it, the server at 4 too.
  s.Publish(e2e::Version(4, 10, {1, 2, 4, 5}, {3}), true);
  {
    // No module is named this time, yet pvp is still expected below, so it has to be known from
    // the data folder.
    GameRun run(s.package, s.data, s.nginx->url());
    ASSERT_EQ(run.Finish(), 0) << run.Log();
    const std::string log = run.Log();
    // origin_version is 1 although the data had been updated to 3: updates from the server leave
    // it alone, and this launch moves it to 4.
    EXPECT_NE(log.find("normal launch. package_version:4,origin_version:1"), std::string::npos) << log;
    EXPECT_NE(log.find("玩家有额外模块合并file文件列表"), std::string::npos);
    EXPECT_NE(log.find("override installation finished."), std::string::npos);
    EXPECT_NE(log.find("game: now 4 config 4"), std::string::npos);
    EXPECT_EQ(ReadFile(s.data / "version_origin.txt"), "4");
    EXPECT_EQ(ReadFile(s.data / "owned_modules.txt"), "pvp\n") << "the extra module stays";
    EXPECT_FALSE(fs::exists(s.data / "File/main")) << "the package carries main again";
    EXPECT_EQ(e2e::DifferenceFromServer(s.data, s.package, s.server, {"pvp"}), "");
  }
}

}  // namespace
