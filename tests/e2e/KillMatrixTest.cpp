// outpost killed with SIGKILL at many points of an update of a few hundred files and of an
// over-installation: after each kill the next start and its check end with exactly the server's
// files and version, every file's digest right, and nothing outside the data area touched.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "UpdateGame.h"
#include "support/NginxServer.h"

using e2e::GameRun;
using testing_support::NginxServer;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 300;

struct Matrix {
  TempDir dir;
  fs::path content = dir.path() / "content";
  fs::path package = dir.path() / "package";
  fs::path server = dir.path() / "server";
  fs::path settled = dir.path() / "settled";  // the data area before the update
  fs::path settings = dir.path() / "settings.json";
  fs::path sentinel = dir.path() / "beside/keep.txt";
  std::unique_ptr<NginxServer> nginx;

  // A copy of the settled data area to kill a run in.
  fs::path Fresh(const std::string& name) {
    const fs::path data = dir.path() / name;
    fs::remove_all(data);
    fs::copy(settled, data, fs::copy_options::recursive);
    return data;
  }

  // After the kill, one more start without one, then the checks.
  void CompleteAndCheck(const fs::path& data, const std::set<std::string>& owned = {}) {
    GameRun again(package, data, nginx->url());
    ASSERT_EQ(again.Finish(), 0) << again.Log();
    EXPECT_EQ(e2e::DifferenceFromServer(data, package, server, owned), "") << again.Log();
    EXPECT_EQ(testing_support::ReadFile(sentinel), "untouched");
  }
};

TEST(KillMatrix, AnUpdateKilledAnywhereIsCompletedByTheNextStart) {
  Matrix m;
  testing_support::WriteFile(m.sentinel, "untouched");
  e2e::WriteGame(m.content, e2e::Version(1, kFiles));
  e2e::Build(m.content, 1, m.package, m.server, m.settings);
  m.nginx = std::make_unique<NginxServer>(m.server);
  ASSERT_TRUE(m.nginx->running()) << m.nginx->failure();
  {
    GameRun first(m.package, m.settled, m.nginx->url());
    ASSERT_EQ(first.Finish(), 0) << first.Log();
  }
  std::set<int> all;
  for (int i = 0; i < kFiles; ++i) all.insert(i);
  e2e::WriteGame(m.content, e2e::Version(2, kFiles, all));
  e2e::Build(m.content, 2, {}, m.server, m.settings);
  const auto packageBefore = e2e::Snapshot(m.package);

  // The run without a kill, for how long an update takes.
  const auto start = std::chrono::steady_clock::now();
  m.CompleteAndCheck(m.Fresh("reference"));
  const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);

  const struct {
    const char* marker;
    int count;
  } points[] = {
      {"try load info:", 1},        {"load file.txt:", 1},           {"start download:", 1},
      {"FinishDownloadFile:", 1},   {"FinishDownloadFile:", 60},     {"FinishDownloadFile:", 150},
      {"FinishDownloadFile:", 240}, {"FinishDownloadFile:", kFiles}, {"FinishDownloadFile:", kFiles + 2},
  };
  int n = 0;
  for (const auto& p : points) {
    SCOPED_TRACE(std::string(p.marker) + " " + std::to_string(p.count));
    const fs::path data = m.Fresh("killed" + std::to_string(n++));
    GameRun run(m.package, data, m.nginx->url());
    EXPECT_TRUE(run.KillAt(p.marker, p.count)) << "killed while it ran";
    m.CompleteAndCheck(data);
  }
  // And at moments spread over the update, wherever they fall.
  for (int tenth = 1; tenth <= 9; tenth += 2) {
    SCOPED_TRACE("after " + std::to_string(tenth) + "/10 of an update");
    const fs::path data = m.Fresh("timed" + std::to_string(tenth));
    GameRun run(m.package, data, m.nginx->url());
    run.KillAfter(whole * tenth / 10);
    m.CompleteAndCheck(data);
  }
  EXPECT_EQ(e2e::Snapshot(m.package), packageBefore);
}

TEST(KillMatrix, AnOverInstallationKilledAnywhereEndsAsAnUninterruptedOne) {
  Matrix m;
  testing_support::WriteFile(m.sentinel, "untouched");
  e2e::WriteGame(m.content, e2e::Version(1, 40));
  e2e::Build(m.content, 1, m.package, m.server, m.settings);
  m.nginx = std::make_unique<NginxServer>(m.server);
  ASSERT_TRUE(m.nginx->running()) << m.nginx->failure();
  {
    GameRun first(m.package, m.settled, m.nginx->url());
    ASSERT_EQ(first.Finish(), 0) << first.Log();
  }
  // The player owns pvp and has downloaded version 2; then package 3 is installed over it.
  e2e::WriteGame(m.content, e2e::Version(2, 40, {1, 2, 3}));
  e2e::Build(m.content, 2, {}, m.server, m.settings);
  {
    GameRun update(m.package, m.settled, m.nginx->url(), "pvp");
    ASSERT_EQ(update.Finish(), 0) << update.Log();
  }
  e2e::WriteGame(m.content, e2e::Version(3, 40, {1, 2, 4}));
  e2e::Build(m.content, 3, m.package, m.server, m.settings);

  const auto start = std::chrono::steady_clock::now();
  m.CompleteAndCheck(m.Fresh("reference"), {"pvp"});
  const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  const fs::path reference = m.dir.path() / "reference";

  const struct {
    const char* marker;
    int count;
  } points[] = {{"read version finish:", 1}, {"normal launch.", 1}, {"override installation finished.", 1}, {"游戏正式启动", 1}};
  int n = 0;
  for (const auto& p : points) {
    SCOPED_TRACE(p.marker);
    const fs::path data = m.Fresh("killed" + std::to_string(n++));
    GameRun run(m.package, data, m.nginx->url());
    EXPECT_TRUE(run.KillAt(p.marker, p.count)) << "killed while it ran";
    m.CompleteAndCheck(data, {"pvp"});
    EXPECT_EQ(testing_support::ReadFile(data / "owned_modules.txt"), "pvp\n");
    EXPECT_EQ(testing_support::ReadFile(data / "version_origin.txt"), "3");
  }
  for (int step = 1; step <= 6; ++step) {
    SCOPED_TRACE("after " + std::to_string(step) + "/8 of a start");
    const fs::path data = m.Fresh("timed" + std::to_string(step));
    GameRun run(m.package, data, m.nginx->url());
    run.KillAfter(whole * step / 8);
    m.CompleteAndCheck(data, {"pvp"});
    EXPECT_EQ(testing_support::ReadFile(data / "owned_modules.txt"), "pvp\n");
  }
  EXPECT_EQ(e2e::Snapshot(reference / "File").size(), e2e::Snapshot(m.dir.path() / "timed6" / "File").size());
}

}  // namespace
