// Module and archive names from scripts, downloaded tables and owned_modules.txt against a
// real scrambled archive lying just outside the archive folders: none of them reaches it.
#include <gtest/gtest.h>

#include <filesystem>

#include "BundleFixture.h"
#include "bundles/AssetBundleMgr.h"
#include "bundles/lua_bundles.h"
#include "engine/TextAsset.h"
#include "manifest/ManifestError.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"

using bundle_test::BundleRun;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

using Modules = std::vector<std::string>;

// The data area in {root}/data, the archive "evil" as bait in {root} (just outside the data
// area) and in the package area's root (beside its archive folder), and a template beside the
// package's built-in templates.
class BaitedRun {
 public:
  BaitedRun() : run_(root_.path() / "data") {
    engine::ArchiveWriter evil;
    evil.AddText("evil", "bait");
    const std::vector<uint8_t> bytes = BundleRun::Scrambled(evil);
    BundleRun::Put(root_.path() / "evil.vbn", bytes);
    BundleRun::Put(run_.engine().packageDir() / "evil.vbn", bytes);
    BundleRun::Put(run_.dataFolder() / "main/evil.vbn", bytes);  // the same archive where it belongs
    fs::create_directories(run_.packageFolder());
    WriteFile(run_.engine().packageDir() / "evil.json", R"({"name": "bait"})");
    WriteFile(run_.engine().packageDir() / "Resources/main/ui/panel.json", R"({"name": "panel"})");
  }
  BundleRun& run() { return run_; }
  const fs::path& root() const { return root_.path(); }

 private:
  TempDir root_;
  BundleRun run_;
};

std::string TextOf(engine::Asset* asset) {
  auto* text = dynamic_cast<engine::TextAsset*>(asset);
  return text ? text->text() : "<none>";
}

TEST(HostileNames, ArchiveNamesThatLeaveTheArchiveFoldersOpenNothing) {
  BaitedRun baited;
  BundleRun& run = baited.run();
  // The bait is a good archive, and each path below would lead to one of its copies.
  ASSERT_EQ(TextOf(AssetBundleMgr::GetAsset("evil", std::nullopt, "main")), "bait");
  ASSERT_TRUE(fs::exists(run.dataFolder() / "../../evil.vbn"));
  ASSERT_TRUE(fs::exists(run.engine().packageDir() / "File/../evil.vbn"));
  AssetBundleMgr::UnLoadLuaAsset("evil", "main");

  const struct {
    std::string module;
    std::string path;
  } cases[] = {
      {"../..", "evil"},            // {data}/File/../../evil.vbn
      {"..", "evil"},               // {package}/File/../evil.vbn
      {"main", "../../../evil"},
      {"a/../../..", "evil"},
      {"/etc", "passwd"},
      {baited.root().string(), "evil"},  // the bait's own absolute path
      {"C:", "evil"},
      {"../..", "evil.vbn\0"s},     // the file is named up to the NUL
      {"main\0/../../../"s, "evil"},
  };
  for (const auto& c : cases) {
    const std::string name = c.module + "/" + c.path;
    SCOPED_TRACE(name);
    EXPECT_EQ(AssetBundleMgr::GetAsset(c.path, "evil", c.module), nullptr);
    EXPECT_EQ(AssetBundleMgr::GetLuaAsset(name), nullptr);
    EXPECT_EQ(AssetBundleMgr::LoadAssetBundle(AssetBundleMgr::WithSuffix(name)), nullptr);
    std::string why;
    EXPECT_EQ(AssetBundleMgr::OpenAssetBundle(AssetBundleMgr::WithSuffix(name), why), nullptr);
    EXPECT_EQ(why.rfind("no archive: the archive name \"", 0), 0u) << why;
    EXPECT_NE(why.find("\" is refused: "), std::string::npos) << why;
    EXPECT_TRUE(AssetBundleMgr::loaded().empty()) << "nothing is entered or counted";
  }
  EXPECT_TRUE(run.engine().Logged("GetAsset: the archive name \"../../evil.vbn\" is refused: it leaves its folder"));
  EXPECT_TRUE(run.engine().Logged("GetLuaAsset: the archive name \"C:/evil.vbn\" is refused: it names a drive"));
  EXPECT_TRUE(run.engine().Logged("LoadAssetBundle: the archive name \"/etc/passwd.vbn\" is refused: it is absolute"));
  EXPECT_TRUE(run.engine().Logged("GetAsset: the archive name \"../../evil.vbn\\x00.vbn\" is refused: it holds a NUL"));

  // Built-in templates are files too: {package}/Resources/main/ui/../../../evil.json.
  ASSERT_NE(AssetBundleMgr::GetAsset("ui/panel", std::nullopt, "main"), nullptr);
  ASSERT_TRUE(fs::exists(run.engine().packageDir() / "Resources/main/ui/../../../evil.json"));
  EXPECT_EQ(AssetBundleMgr::GetAsset("ui/../../../evil", std::nullopt, "main"), nullptr);
  EXPECT_TRUE(run.engine().Logged("GetAsset: the template path \"main/ui/../../../evil\" is refused"));

  // Empty names stay inside the folders: there is simply no such archive.
  EXPECT_EQ(AssetBundleMgr::GetAsset("", std::nullopt, ""), nullptr);
  EXPECT_EQ(AssetBundleMgr::GetLuaAsset(""), nullptr);
  EXPECT_EQ(AssetBundleMgr::LoadAssetBundle(""), nullptr);
  EXPECT_TRUE(run.engine().Logged("LoadAssetBundle: the archive name \"\" is refused: it is empty"));
  EXPECT_TRUE(AssetBundleMgr::loaded().empty());
}

TEST(HostileNames, TheScriptFaceGivesNilForWhatQaReported) {
  BaitedRun baited;
  script::State state;
  script::RegisterEngine(state);
  RegisterLuaBundles(state);
  EXPECT_EQ(testing_support::RunLua(state, R"lua(
    assert(AssetBundleMgr.GetAsset("evil", nil, "main") ~= nil, "the bait opens under its own name")
    assert(AssetBundleMgr.GetAsset("evil", nil, "../..") == nil)
    assert(AssetBundleMgr.GetAsset("evil", "evil", "..") == nil)
    assert(AssetBundleMgr.GetLuaAsset("../../evil") == nil)
    assert(AssetBundleMgr.LoadAssetBundle("../../evil.vbn") == nil)
  )lua"),
            "");
}

// Names that are no single safe folder name: none becomes an owned module.
const std::vector<std::string> kHostileModules = {"../..", "..", "/etc", "a/../../b", "C:", "a/b", ".", "ma\0in"s};

TEST(HostileNames, NoneBecomesAnOwnedModule) {
  BaitedRun baited;
  BundleRun& run = baited.run();
  AssetBundleMgr::Prepare();
  std::vector<std::string> checks;
  AssetBundleMgr::SetUpdateCheck([&](const std::string& m) { checks.push_back(m); });
  for (const std::string& m : kHostileModules) {
    SCOPED_TRACE(m);
    EXPECT_FALSE(AssetBundleMgr::DirectlyAddModule(m));
    EXPECT_FALSE(AssetBundleMgr::TryAddModule(m));
    EXPECT_FALSE(AssetBundleMgr::HasModule(m));
  }
  EXPECT_TRUE(run.engine().Logged("DirectlyAddModule: the module name \"../..\" is refused: it leaves its folder"));
  EXPECT_TRUE(run.engine().Logged("TryAddModule: the module name \"a/b\" is refused: it is not a single name"));
  EXPECT_TRUE(checks.empty()) << "no update check starts for them";
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), Modules{"main"});

  // The reproduction: a table naming them, then a module that lists them and a refresh.
  AssetBundleMgr::LoadModuleDependencyInfoByText("pvp:map\n");
  for (const std::string& m : kHostileModules) {
    if (m.find(':') != std::string::npos) continue;  // ":" ends a module and its list: no name holds one
    for (const std::string& text : {"evil:" + m + "\n", m + ":main\n", "evil:map|" + m + "\n"}) {
      SCOPED_TRACE(text);
      EXPECT_THROW(AssetBundleMgr::LoadModuleDependencyInfoByText(text), ManifestError);
      EXPECT_EQ(AssetBundleMgr::ModuleDependencies("pvp"), Modules{"map"}) << "nothing of it is taken";
      EXPECT_TRUE(AssetBundleMgr::ModuleDependencies("evil").empty());
    }
  }
  // The same text inside the package's dependency archive.
  engine::ArchiveWriter table;
  table.AddText("module_dependency", "evil:../../..|/etc\n");
  BundleRun::Put(run.packageFolder() / "module_dependency.vbn", BundleRun::Scrambled(table));
  EXPECT_THROW(AssetBundleMgr::LoadModuleDependencyInfo(), ManifestError);
  EXPECT_TRUE(AssetBundleMgr::DirectlyAddModule("evil"));
  AssetBundleMgr::RefreshModuleDependency();
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), (Modules{"main", "evil"}));
  AssetBundleMgr::SaveOwnedModules();
  EXPECT_EQ(ReadFile(run.engine().dataDir() / "owned_modules.txt"), "evil\n");
}

TEST(HostileNames, OwnedModulesReadBackAreCheckedWhole) {
  BaitedRun baited;
  BundleRun& run = baited.run();
  const fs::path file = run.engine().dataDir() / "owned_modules.txt";
  WriteFile(file, "pvp\n\nmap\n");
  AssetBundleMgr::LoadOwnedModules();
  EXPECT_EQ(AssetBundleMgr::OwnedModules(), (Modules{"pvp", "map"})) << "an empty line names no module";
  for (const std::string& m : kHostileModules) {
    SCOPED_TRACE(m);
    WriteFile(file, "ranked\n" + m + "\n");
    try {
      AssetBundleMgr::LoadOwnedModules();
      ADD_FAILURE() << "read";
    } catch (const ManifestError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_EQ(e.line(), 2u);
      EXPECT_EQ(e.field(), "module");
    }
    EXPECT_EQ(AssetBundleMgr::OwnedModules(), (Modules{"pvp", "map"})) << "unchanged";
  }
}

}  // namespace
