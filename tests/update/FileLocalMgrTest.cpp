/*
 * Runs the start-up file handling against a scratch package folder and data area, then compares
 * files and log lines. Most tests go through Start, which owns an engine and calls Init: with no
 * usable origin version the data area is set up anew, with a package newer than the origin it is
 * merged, otherwise it is left as it is. The later tests enter at GetFileInfo or GetBundleVersion,
 * which finish over several frames and report through inited_handler. FileLocalMgr is one shared
 * instance, so those tests set their own handler before starting it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "bundles/AssetBundleMgr.h"
#include "support/TestEngine.h"
#include "update/FileLocalMgr.h"
#include "update/FirstLoader.h"
#include "update/LzmaFixtures.h"
#include "update/LzmaHelper.h"

using testing_support::ReadFile;
using testing_support::TestEngine;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// Every file below a folder, by relative path, with its content.
Files Snapshot(const fs::path& root) {
  Files files;
  std::error_code ec;
  // With the error code a folder that does not exist gives an empty map instead of an exception.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); ++it) {
    // The generic form has forward slashes on every platform, so the tests can look up keys such
    // as "File/file.txt".
    if (it->is_regular_file()) files[it->path().lexically_relative(root).generic_string()] = ReadFile(it->path());
  }
  return files;
}

// Builds one entry of the file list. Line("main", 'a', "main/a.vbn") gives main, 32 times a,
// main/a.vbn, 10 and 32 zeros, joined by bars. The tests vary the first three fields and keep the
// last two fixed; an empty module makes a file that belongs to no module.
std::string Line(const std::string& module, char digest, const std::string& path) {
  return module + "|" + std::string(32, digest) + "|" + path + "|10|" + std::string(32, '0');
}

// A package of version `version` carrying main and the modules `modules` (Linux desktop: no
// platform folder, so the manifest is File/manifest).
void Package(const fs::path& p, uint32_t version, const std::string& owned, const std::string& list) {
  // Starts from an empty folder, so nothing of an earlier package remains. Files a test adds to
  // the package itself must therefore be written after this call.
  fs::remove_all(p);
  // The final line break is deliberate: a copied version file can be told from one written as a
  // bare number.
  WriteFile(p / "version.txt", std::to_string(version) + "\n");
  WriteFile(p / "owned_modules.txt", owned);
  WriteFile(p / "File/file.txt", list);
  WriteFile(p / "File/manifest", "manifest v" + std::to_string(version));
  WriteFile(p / "File/manifest.manifest", "companion v" + std::to_string(version));
}

// One launch of the game. Passing a data folder lets two launches in a row work on the same files,
// as the interruption test needs.
struct Start {
  TestEngine e;
  bool continued = false;
  explicit Start(const fs::path& data = {}) : e(data) {}
  void Init() {
    continued = false;
    // The callback captures this Start, which has to stay alive until it has been called.
    FileLocalMgr::Instance().Init([this] { continued = true; });
    // Not reached when Init throws; a test that expects an exception has to step the engine itself
    // before it reads the log.
    e.Step();  // delivers the log
  }
};

// The data area holds no version file at all here, which is a plain first launch. That is why the
// log must not mention a missing origin: that line belongs to a data area with a version but no
// usable origin.
TEST(FileLocalMgr, AFirstLaunchCopiesTheStartingFilesOutOfThePackage) {
  Start run;
  Package(run.e.packageDir(), 57, "map\n", Line("main", 'a', "main/a.vbn") + "\n");
  run.Init();
  EXPECT_TRUE(run.continued) << "before Init returned";
  const Files data = Snapshot(run.e.dataDir());
  EXPECT_EQ(data.at("version.txt"), "57\n") << "a copy of the package's";
  EXPECT_EQ(data.at("version_origin.txt"), "57\n");
  EXPECT_EQ(data.at("File/file.txt"), Line("main", 'a', "main/a.vbn") + "\n");
  EXPECT_EQ(data.at("File/manifest"), "manifest v57");
  EXPECT_EQ(data.at("File/manifest.manifest"), "companion v57");
  EXPECT_EQ(data.at("owned_modules.txt"), "map\n");
  EXPECT_TRUE(run.e.Logged("first launch."));
  EXPECT_TRUE(run.e.Logged("游戏正式启动"));
  EXPECT_FALSE(run.e.Logged("no version_origin.txt"));
}

// The cases turn on the origin version against the package's 57. A missing origin and "5x" both
// lead to a new set-up, which removes File/main and the old log and config but leaves the
// unrelated keep/y. Origin 57 equals the package and origin 60 is newer than it; both are normal
// launches without an override, and the local version.txt stays at 55 or 70.
TEST(FileLocalMgr, TheFourLaunchSituations) {
  const struct {
    std::string name;
    Files before;                 // data area before the start
    uint32_t package;             // package version
    std::vector<std::string> logs;
    std::vector<std::string> absent;  // log lines that must not appear
    Files after;                  // files that must hold these contents afterwards
    // Paths that must not exist after the start.
    std::vector<std::string> gone;
  } cases[] = {
      {"a local version without an origin",
       {{"version.txt", "50"}, {"log2.txt", "old log"}, {"config.txt", "a=b"}, {"File/main/x.vbn", "x"}, {"keep/y", "y"}},
       57, {"first launch. no version_origin.txt"}, {"游戏正式启动"},
       {{"version.txt", "57\n"}, {"version_origin.txt", "57\n"}, {"keep/y", "y"}},
       {"log2.txt", "config.txt", "File/main/x.vbn"}},
      {"a normal launch", {{"version.txt", "55"}, {"version_origin.txt", "57"}, {"File/main/x.vbn", "x"}}, 57,
       {"normal launch. package_version:57,origin_version:57", "游戏正式启动"}, {"override"},
       {{"version.txt", "55"}, {"version_origin.txt", "57"}, {"File/main/x.vbn", "x"}}, {}},
      {"a downgrade is a normal launch", {{"version.txt", "70"}, {"version_origin.txt", "60"}}, 57,
       {"normal launch. package_version:57,origin_version:60"}, {"override"}, {{"version.txt", "70"}}, {}},
      {"an origin that is no number sets the data area up again",
       {{"version.txt", "55"}, {"version_origin.txt", "5x"}, {"File/main/x.vbn", "x"}}, 57,
       {"version_origin.txt: line 1: version: \"5x\"", "first launch. no version_origin.txt"}, {},
       {{"version_origin.txt", "57\n"}}, {"File/main/x.vbn"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start run;
    Package(run.e.packageDir(), c.package, "", Line("main", 'a', "main/a.vbn") + "\n");
    // The old files have to be in place before Init, which decides on the kind of launch from
    // them.
    for (const auto& [path, text] : c.before) WriteFile(run.e.dataDir() / path, text);
    run.Init();
    EXPECT_TRUE(run.continued);
    for (const auto& l : c.logs) EXPECT_TRUE(run.e.Logged(l)) << l;
    for (const auto& l : c.absent) EXPECT_FALSE(run.e.Logged(l)) << l;
    for (const auto& [path, text] : c.after) EXPECT_EQ(ReadFile(run.e.dataDir() / path), text) << path;
    for (const auto& path : c.gone) EXPECT_FALSE(fs::exists(run.e.dataDir() / path)) << path;
  }
}

TEST(FileLocalMgr, APackageVersionThatIsNoNumberStopsStartUp) {
  Start run;
  Package(run.e.packageDir(), 1, "", "");
  // Replaces the valid version written by Package. The data area gets a version too, so this is
  // not a first launch on an empty folder.
  WriteFile(run.e.packageDir() / "version.txt", "12a");
  WriteFile(run.e.dataDir() / "version.txt", "1");
  // The exception leaves before the continuation is called, so the game does not go on with an
  // unreadable package version.
  EXPECT_THROW(run.Init(), std::runtime_error);
  EXPECT_FALSE(run.continued);
  // Start::Init was left before its own step, so the log is delivered here.
  run.e.Step();
  EXPECT_TRUE(run.e.Logged("read version finish:12a"));
  EXPECT_TRUE(run.e.Logged("12ais not a number.:3"));
  EXPECT_TRUE(run.e.Logged("char:1"));
  EXPECT_TRUE(run.e.Logged("char:2"));
}

// The data area of a player on package 57 who owns pvp, downloaded main and pvp files, and a
// downloaded installation package; the new package 60 carries main and map.
void Player(const fs::path& data) {
  WriteFile(data / "version.txt", "58");
  WriteFile(data / "version_origin.txt", "57");
  // The player owns pvp and map. The package carries map, so pvp is the one extra module that has
  // to survive the installation.
  WriteFile(data / "owned_modules.txt", "pvp\nmap\n");
  // The third entry has a space before pvp. Module names are compared exactly, so that entry
  // belongs to neither an extra module nor the package, and it has to disappear from the merged
  // list.
  WriteFile(data / "File/file.txt", Line("main", 'a', "main/a.vbn") + "\n" + Line("pvp", 'p', "pvp/p.vbn") + "\n" +
                                        Line(" pvp", 'q', "pvp/q.vbn") + "\n" + Line("map", 'm', "map/m.vbn") + "\n");
  WriteFile(data / "File/main/a.vbn", "downloaded main");
  WriteFile(data / "File/pvp/p.vbn", "downloaded pvp");
  WriteFile(data / "File/map/m.vbn", "downloaded map");
  WriteFile(data / "File/manifest", "manifest v57");
  WriteFile(data / "game-60.apk", "package");
  WriteFile(data / "config.txt", "volume=3");
}
// Without the final break a merge that merely appended would run the first extra entry into the
// map entry. The merged list therefore has to be this text, a break, then the pvp line.
const std::string kNewList = Line("main", 'b', "main/a.vbn") + "\n" + Line("map", 'n', "map/m.vbn");  // no final break

// Origin 57 is below package 60, so Init merges. Extra modules are those owned but not in the
// package: {pvp, map} without {map} leaves pvp. Its files and list lines stay, the downloaded
// files of main and map go, and so does the old installation package.
TEST(FileLocalMgr, AnOverInstallationKeepsTheExtraModulesAndDropsWhatThePackageCarries) {
  Start run;
  Player(run.e.dataDir());
  Package(run.e.packageDir(), 60, "map\n", kNewList);
  run.Init();
  EXPECT_TRUE(run.continued);
  const Files data = Snapshot(run.e.dataDir());
  // One below the package's 60, while the origin becomes 60 itself. The two files are not meant to
  // agree after a merge.
  EXPECT_EQ(data.at("version.txt"), "59");
  EXPECT_EQ(data.at("version_origin.txt"), "60");
  EXPECT_EQ(data.at("owned_modules.txt"), "map\npvp\n") << "the package's modules, then the extra ones";
  EXPECT_EQ(data.at("File/file.txt"), kNewList + "\n" + Line("pvp", 'p', "pvp/p.vbn") + "\n")
      << "the package's list and the extra module's lines as written (\" pvp\" is not pvp)";
  EXPECT_EQ(data.at("File/pvp/p.vbn"), "downloaded pvp");
  EXPECT_FALSE(data.contains("File/main/a.vbn")) << "the package's modules are read from the package again";
  EXPECT_FALSE(data.contains("File/map/m.vbn"));
  EXPECT_FALSE(data.contains("game-60.apk"));
  EXPECT_EQ(data.at("config.txt"), "volume=3");
  EXPECT_EQ(data.at("File/manifest"), "manifest v60");
  EXPECT_TRUE(run.e.Logged("normal launch. package_version:60,origin_version:57"));
  EXPECT_TRUE(run.e.Logged("玩家有额外模块合并file文件列表"));
  EXPECT_TRUE(run.e.Logged("override installation finished."));
  EXPECT_TRUE(run.e.Logged("游戏正式启动"));

  // Without extra modules the list is the package's exactly.
  Start plain;
  Player(plain.e.dataDir());
  // Owning map alone leaves no extra module. The list is then taken over byte for byte, still
  // without a final break, and the old pvp entries are not carried along.
  WriteFile(plain.e.dataDir() / "owned_modules.txt", "map\n");
  Package(plain.e.packageDir(), 60, "map\n", kNewList);
  plain.Init();
  EXPECT_EQ(ReadFile(plain.e.dataDir() / "File/file.txt"), kNewList);
  EXPECT_TRUE(plain.e.Logged("玩家没有额外模块直接使用包里带的file文件"));
}

TEST(FileLocalMgr, AnOverInstallationDropsDownloadedCopiesOfThePackagesFilesOfNoModule) {
  // A file of no module that an update downloaded (the dependency table's archive) would be read
  // before the package's newer copy, and the package's list, now the local one, calls it current.
  Start run;
  Player(run.e.dataDir());
  WriteFile(run.e.dataDir() / "File/module_dependency.vbn", "downloaded table v57");
  WriteFile(run.e.dataDir() / "File/notes.vbn", "a file the package does not list");
  // The entry with an empty module name lists the table as a package file outside the modules.
  // notes.vbn gets no entry, and being listed is what decides between removal and keeping below.
  Package(run.e.packageDir(), 60, "map\n", kNewList + "\n" + Line("", 'd', "module_dependency.vbn") + "\n");
  WriteFile(run.e.packageDir() / "File/module_dependency.vbn", "table v60");
  run.Init();
  EXPECT_TRUE(run.continued);
  const Files data = Snapshot(run.e.dataDir());
  EXPECT_FALSE(data.contains("File/module_dependency.vbn")) << "read from the package again";
  EXPECT_EQ(data.at("File/notes.vbn"), "a file the package does not list");
  EXPECT_EQ(data.at("File/manifest"), "manifest v60");
  EXPECT_EQ(data.at("File/pvp/p.vbn"), "downloaded pvp");
}

// Guards the order of steps in a merge. Whatever was already written or deleted when it stopped,
// the next start must still recognise an unfinished installation and must still know which modules
// are extra.
TEST(FileLocalMgr, AnOverInstallationStoppedAtAnyWriteEndsAsAnUninterruptedOne) {
  Start reference;
  Player(reference.e.dataDir());
  Package(reference.e.packageDir(), 60, "map\n", kNewList);
  reference.Init();
  const Files expected = Snapshot(reference.e.dataDir());

  // Each write fails in turn (its temporary name is taken by a folder), as a kill there would
  // stop it; the next start, with the way clear, must end where the uninterrupted one did.
  for (const char* blocked : {"owned_modules.txt", "File/file.txt", "File/manifest", "File/manifest.manifest",
                              "version.txt", "version_origin.txt"}) {
    SCOPED_TRACE(blocked);
    // Outlives both launches, so the second one finds exactly what the first left behind.
    testing_support::TempDir data;
    {
      // The inner block ends the first engine before the second opens the same folder.
      Start first(data.path());
      Player(data.path());
      Package(first.e.packageDir(), 60, "map\n", kNewList);
      // Files are written under this temporary name first. A folder of that name makes the write
      // fail while the real file keeps its old content.
      fs::create_directories(data.path() / (std::string(blocked) + ".partial~"));
      EXPECT_THROW(first.Init(), std::runtime_error);
      fs::remove_all(data.path() / (std::string(blocked) + ".partial~"));
    }
    Start second(data.path());
    // The second engine has a package folder of its own, which has to be filled again with the
    // same version.
    Package(second.e.packageDir(), 60, "map\n", kNewList);
    second.Init();
    EXPECT_TRUE(second.continued);
    // The whole tree is compared, so a leftover temporary file would fail as well as wrong
    // content.
    EXPECT_EQ(Snapshot(data.path()), expected);
  }
}

// Ten rounds with 3 and 7 left blank give 8 files. The odd ones that remain, 1, 5 and 9, belong to
// pvp and the even ones to no module. Three entries of one module must give a single line in
// owned_modules.txt, and the blank entries must not stop the copying.
TEST(FileLocalMgr, ListedPackageFilesAreCopiedOneByOne) {
  Start run;
  std::string list;
  for (int i = 0; i < 10; ++i) {
    if (i == 3 || i == 7) {
      list += "\r\n";  // CR LF: an empty entry between them too
      continue;
    }
    const std::string path = "main/f" + std::to_string(i) + ".vbn";
    WriteFile(run.e.packageDir() / "File" / path, "file " + std::to_string(i));
    list += Line(i % 2 ? "pvp" : "", static_cast<char>('a' + i), path) + "\n";
  }
  WriteFile(run.e.packageDir() / "File/file.txt", list);
  FileLocalMgr& m = FileLocalMgr::Instance();
  bool done = false;
  m.inited_handler = [&] { done = true; };
  m.GetFileInfo();
  // Copying goes on over frames, so the engine is stepped until the handler reports the end.
  ASSERT_TRUE(run.e.StepUntil([&] { return done; }));
  EXPECT_FLOAT_EQ(m.progress, 1.0f);
  const Files data = Snapshot(run.e.dataDir() / "File");
  EXPECT_EQ(data.size(), 9u) << "8 files and the list";
  EXPECT_EQ(data.at("main/f9.vbn"), "file 9");
  EXPECT_EQ(data.at("file.txt"), list);
  EXPECT_TRUE(AssetBundleMgr::HasModule("pvp"));
  EXPECT_EQ(ReadFile(run.e.dataDir() / "owned_modules.txt"), "pvp\n");
}

TEST(FileLocalMgr, TheInitialPackIsUnpackedWhenTheBundleVersionChanges) {
  Start run;
  // A pack is its properties followed by entries, so appending one entry makes a complete pack
  // with a single file.
  std::vector<uint8_t> pack = lzma_fixtures::PackProps();
  const auto entry = lzma_fixtures::PackEntry("/File/main/a.vbn", "from the pack");
  pack.insert(pack.end(), entry.begin(), entry.end());
  WriteFile(run.e.packageDir() / "init.7z", lzma_fixtures::Text(pack));
  WriteFile(run.e.packageDir() / "bundle_version.txt", "7-abc");
  FileLocalMgr& m = FileLocalMgr::Instance();
  // A counter rather than a flag, since the same handler serves three runs: it must reach 1, then
  // 2, and stay at 2 after the failure.
  int done = 0;
  m.inited_handler = [&] { ++done; };
  m.GetBundleVersion();
  ASSERT_TRUE(run.e.StepUntil([&] { return done == 1; }));
  EXPECT_EQ(ReadFile(run.e.dataDir() / "File/main/a.vbn"), "from the pack");
  EXPECT_EQ(ReadFile(run.e.dataDir() / "bundle_version.txt"), "7-abc");
  EXPECT_TRUE(run.e.Logged("bundle changed, unzip files"));
  run.e.Step();
  EXPECT_EQ(run.e->scene().Find("FirstLoader"), nullptr) << "the loader is gone when done";

  // A marker: had the pack been unpacked again, this text would be overwritten by the pack's.
  WriteFile(run.e.dataDir() / "File/main/a.vbn", "changed since");
  m.GetBundleVersion();
  ASSERT_TRUE(run.e.StepUntil([&] { return done == 2; }));
  EXPECT_EQ(ReadFile(run.e.dataDir() / "File/main/a.vbn"), "changed since") << "the same bundle: nothing unpacked";

  // A pack that does not unpack stops start-up with a clear line and an exit code.
  WriteFile(run.e.packageDir() / "bundle_version.txt", "8-def");
  // Cutting the last 4 bytes leaves the entry incomplete. The bundle version is changed as well,
  // as otherwise the pack would not be opened at all.
  WriteFile(run.e.packageDir() / "init.7z", lzma_fixtures::Text(pack).substr(0, pack.size() - 4));
  m.GetBundleVersion();
  ASSERT_TRUE(run.e.StepUntil([&] { return run.e->application().quitRequested(); }));
  EXPECT_EQ(run.e->application().exitCode(), FirstLoader::kExitCode);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(run.e.Logged("cannot unpack the initial pack init.7z: initial pack entry \"/File/main/a.vbn\""));
  EXPECT_EQ(ReadFile(run.e.dataDir() / "bundle_version.txt"), "7-abc") << "so the next start unpacks again";
}

}  // namespace
