/*
 * Drives the module list of AssetBundleMgr through adding, removing, refreshing, saving and
 * loading, at the end from Lua as well. The manager is called through static methods, and each
 * test first makes a BundleRun for the data folders it inspects. A dependency table, loaded from
 * text or from an archive, decides which modules come and go together; the outcome is read from
 * OwnedModules, from owned_modules.txt and from the files left on disk. The default module main is
 * a special case: HasModule accepts it even when the list lacks it, and it is left out of the
 * saved file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "BundleFixture.h"
#include "bundles/AssetBundleMgr.h"
#include "bundles/lua_bundles.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"

using bundle_test::BundleRun;
using testing_support::ReadFile;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

using Modules = std::vector<std::string>;

// A data area holding downloaded files of three modules, listed in {data}/File/file.txt.
void DownloadedFiles(BundleRun& run) {
  const fs::path folder = run.dataFolder();
  std::string list;
  // n numbers the files and picks the filler letter: pvp comes second, so it gets pvp/f1.vbn and
  // 32 times 'b' in its list line.
  int n = 0;
  for (const char* module : {"main", "pvp", "map", "ranked"}) {
    const std::string path = std::string(module) + "/f" + std::to_string(n) + ".vbn";
    WriteFile(folder / path, module);
    list += std::string(module) + "|" + std::string(32, static_cast<char>('a' + n)) + "|" + path + "|1|" +
            std::string(32, '0') + "\n";
    ++n;
  }
  WriteFile(folder / "file.txt", list);
}

TEST(ModuleRegistry, TheDefaultModuleIsOwnedAlwaysAndNeverRemoved) {
  BundleRun run;
  EXPECT_TRUE(AssetBundleMgr::HasModule("main")) << "with nothing owned";
  EXPECT_FALSE(AssetBundleMgr::HasModule("pvp"));
  EXPECT_FALSE(AssetBundleMgr::HasModule(std::nullopt));
  AssetBundleMgr::Prepare();
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), Modules{"main"});
  EXPECT_FALSE(AssetBundleMgr::RemoveModule("main"));
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), Modules{"main"});
  // Null, empty and the default name are refused by both ways of adding, so main cannot be listed
  // twice.
  for (const std::optional<std::string>& bad : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                  std::optional<std::string>{"main"}}) {
    EXPECT_FALSE(AssetBundleMgr::DirectlyAddModule(bad));
    EXPECT_FALSE(AssetBundleMgr::TryAddModule(bad));
  }
  EXPECT_FALSE(AssetBundleMgr::RemoveModule("pvp")) << "not owned";
  EXPECT_TRUE(AssetBundleMgr::DirectlyAddModule("pvp"));
  EXPECT_TRUE(AssetBundleMgr::HasModule("pvp"));
}

TEST(ModuleRegistry, SharedDependenciesStayUntilTheirLastOwnerGoes) {
  BundleRun run;
  DownloadedFiles(run);
  AssetBundleMgr::Prepare();
  // Both modules list map, so map may go only when neither is owned; pvp also lists main, which
  // must survive the removal of pvp.
  AssetBundleMgr::LoadModuleDependencyInfoByText("pvp:main|map\nranked:map\n");
  std::vector<std::string> checks;
  AssetBundleMgr::SetUpdateCheck([&](const std::string& m) { checks.push_back(m); });

  // Adding brings in the listed dependencies at once: main is owned already, so only map follows
  // pvp. The callback gets the name of the added module alone, which is why map is absent from
  // checks.
  EXPECT_TRUE(AssetBundleMgr::TryAddModule("pvp"));
  EXPECT_TRUE(run.engine().Logged("Add module and update:pvp"));
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), (Modules{"main", "pvp", "map"}));
  EXPECT_TRUE(AssetBundleMgr::TryAddModule("ranked"));
  EXPECT_EQ(checks, (Modules{"pvp", "ranked"})) << "each added module starts its update check";
  EXPECT_FALSE(fs::exists(run.engine().dataDir() / "owned_modules.txt")) << "saved only when its update ends";

  // Removal deletes the module's files, drops the dependencies that no remaining module lists, and
  // saves the list at once, without main.
  EXPECT_TRUE(AssetBundleMgr::RemoveModule("pvp"));
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), (Modules{"main", "map", "ranked"})) << "ranked still lists map";
  EXPECT_TRUE(fs::exists(run.dataFolder() / "map/f2.vbn"));
  EXPECT_FALSE(fs::exists(run.dataFolder() / "pvp/f1.vbn"));
  EXPECT_TRUE(fs::exists(run.dataFolder() / "main/f0.vbn")) << "pvp listed main, which is never removed";
  EXPECT_EQ(ReadFile(run.engine().dataDir() / "owned_modules.txt"), "map\nranked\n");
  EXPECT_TRUE(run.engine().Logged("module removed:pvp"));

  // With ranked gone nothing lists map, so map leaves the list and loses its file in the same
  // call.
  EXPECT_TRUE(AssetBundleMgr::RemoveModule("ranked"));
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), Modules{"main"});
  EXPECT_FALSE(fs::exists(run.dataFolder() / "map/f2.vbn"));
  EXPECT_FALSE(fs::exists(run.dataFolder() / "ranked/f3.vbn"));
  EXPECT_TRUE(run.engine().Logged("module dependency removed:map"));
  EXPECT_EQ(ReadFile(run.engine().dataDir() / "owned_modules.txt"), "");
  const std::string list = ReadFile(run.dataFolder() / "file.txt");
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 4) << "the list itself stays";
}

TEST(ModuleRegistry, RefreshOwnsOneLevelOfDependencies) {
  BundleRun run;
  AssetBundleMgr::LoadModuleDependencyInfoByText("a:b\nb:c\n");
  AssetBundleMgr::DirectlyAddModule("a");
  // b joins from the line of a, but the line of b is not followed in the same pass, so c needs the
  // second call. Prepare was not called, hence no main in the list.
  AssetBundleMgr::RefreshModuleDependency();
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), (Modules{"a", "b"}));
  AssetBundleMgr::RefreshModuleDependency();
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), (Modules{"a", "b", "c"}));
  // The line "a:x" is well formed, yet the later line without a colon rejects the whole text, so a
  // must still list b and not x.
  EXPECT_THROW(AssetBundleMgr::LoadModuleDependencyInfoByText("a:x\nbroken\n"), std::runtime_error);
  EXPECT_EQ(AssetBundleMgr::ModuleDependencies("a"), Modules{"b"}) << "a malformed table changes nothing";
}

TEST(ModuleRegistry, OwnedModulesFileRoundTripsEveryLine) {
  BundleRun run;
  const fs::path file = run.engine().dataDir() / "owned_modules.txt";
  EXPECT_THROW(AssetBundleMgr::LoadOwnedModules(), std::runtime_error) << "the file is needed";
  // Prepare works without the file that LoadOwnedModules insists on, and puts main in the list;
  // saving then leaves main out.
  AssetBundleMgr::Prepare();
  AssetBundleMgr::DirectlyAddModule("pvp");
  AssetBundleMgr::DirectlyAddModule("map");
  AssetBundleMgr::SaveOwnedModules();
  EXPECT_EQ(ReadFile(file), "pvp\nmap\n");
  EXPECT_FALSE(fs::exists(file.string() + ".partial~"));
  // CRLF ends, a blank line and a last line without a break must all be read. Loading replaces the
  // list instead of adding to it, so main disappears from OwnedModules while HasModule still
  // accepts it.
  WriteFile(file, "pvp\r\n\r\nmap");
  AssetBundleMgr::LoadOwnedModules();
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), (Modules{"pvp", "map"})) << "main is not re-added; an empty line names no module";
  EXPECT_TRUE(AssetBundleMgr::HasModule("main"));
  // The default module is also filtered out of a list that is passed in directly.
  AssetBundleMgr::SaveOwnedModulesFile((run.engine().dataDir() / "other.txt").string(), {"main", "x"});
  EXPECT_EQ(ReadFile(run.engine().dataDir() / "other.txt"), "x\n");
}

TEST(ModuleRegistry, RemovingFilesReadsTheListAndStaysInsideTheFileFolder) {
  BundleRun run;
  EXPECT_THROW(AssetBundleMgr::RemoveModuleFiles("pvp"), std::runtime_error) << "no list";
  DownloadedFiles(run);
  AssetBundleMgr::RemoveModuleFiles("never");  // its files never came: nothing happens
  for (const char* module : {"main", "pvp", "map", "ranked"}) EXPECT_TRUE(fs::exists(run.dataFolder() / module));
  WriteFile(run.engine().dataDir() / "precious.txt", "keep");
  // The third field is a path taken from the file folder, so this one leads up to precious.txt in
  // the data area. The call must throw and leave that file alone.
  WriteFile(run.dataFolder() / "file.txt", "pvp|" + std::string(32, 'a') + "|../precious.txt|1|x\n");
  EXPECT_THROW(AssetBundleMgr::RemoveModuleFiles("pvp"), std::runtime_error);
  EXPECT_EQ(ReadFile(run.engine().dataDir() / "precious.txt"), "keep");
}

TEST(ModuleRegistry, TheDependencyTableComesFromItsArchive) {
  BundleRun run;
  EXPECT_THROW(AssetBundleMgr::LoadModuleDependencyInfo(), std::runtime_error) << "no archive";
  // The blanks around the colon are no part of the names: the lookup below uses plain "pvp".
  run.Archive("module_dependency.vbn", {{"module_dependency", "pvp : main|map\n"}});
  AssetBundleMgr::LoadModuleDependencyInfo();
  EXPECT_EQ(AssetBundleMgr::ModuleDependencies("pvp"), (Modules{"main", "map"}));
  EXPECT_TRUE(AssetBundleMgr::loaded().empty()) << "closed again";
}

TEST(ModuleRegistry, ScriptFace) {
  BundleRun run;
  script::State lua;
  script::RegisterEngine(lua);
  RegisterLuaBundles(lua);
  // The script asks for "lua/hello" without a module, so the current module, main, supplies the
  // first part of this path.
  run.Archive("main/lua/hello.vbn", {{"main/lua/hello", "hi"}});
  std::vector<std::string> checks;
  AssetBundleMgr::SetUpdateCheck([&](const std::string& m) { checks.push_back(m); });
  // The second TryAddModule returns false because pvp is owned by then, so checks ends with one
  // entry. CurrentModule and currentModule read the same value, and the table text needs no final
  // line break.
  EXPECT_EQ(testing_support::RunLua(lua, R"lua(
    local M = AssetBundleMgr
    assert(M.DefaultModule == "main" and M.CurrentModule == "main")
    M.Prepare()
    assert(M.HasModule("main") and not M.HasModule("pvp") and not M.HasModule(nil))
    M.LoadModuleDependencyInfoByText("pvp:map")
    assert(M.TryAddModule("pvp") == true and M.TryAddModule("pvp") == false)
    local owned = M.ownedModules
    assert(#owned == 3 and owned[1] == "main" and owned[2] == "pvp" and owned[3] == "map")
    M.SaveOwnedModules()
    assert(M.GetAsset("lua/hello").text == "hi")
    M.UnLoadAssetBundle("lua/hello")
    M.CurrentModule = "pvp"
    assert(M.currentModule == "pvp")
    assert(M.GetAsset("absent") == nil)
    assert(M.GetTypeName() == "standalone_windows")
    assert(AssetBundleConfig.SUFFIX == ".vbn")
    local ok, err = pcall(M.LoadModuleDependencyInfoByText, "no colon")
    assert(not ok and err:find("line 1", 1, true), err)
  )lua"),
            "");
  EXPECT_EQ(checks, Modules{"pvp"});
  EXPECT_EQ(ReadFile(run.engine().dataDir() / "owned_modules.txt"), "pvp\nmap\n");
}

}  // namespace
