/*
 * Writes small archives to disk and checks how AssetBundleMgr opens, counts and closes them. A
 * test first makes a BundleRun, puts archives into its package or data folder and, where
 * dependencies matter, writes a manifest and calls InitDependenceInfo before it asks for assets.
 * GetAsset counts a use of an archive and of everything it depends on, and UnLoadAssetBundle takes
 * one back. The helpers read the manager's shared table, loaded(), to see those counts. The last
 * test covers the folder and path rules of AssetBundleUtility.
 */
#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "bundles/AssetBundleMgr.h"
#include "bundles/AssetBundleUtility.h"
#include "engine/TemplateAsset.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"

using bundle_test::BundleRun;

namespace {

// Gives -1 for an archive that is not in the table, to tell it from one that is entered with no
// uses left, which gives 0.
int Count(const std::string& name) {
  auto it = AssetBundleMgr::loaded().find(name);
  return it == AssetBundleMgr::loaded().end() ? -1 : it->second.dependenceCount;
}
// An entry alone is not enough: a dependency that failed to open is entered without an archive.
bool Open(const std::string& name) {
  auto it = AssetBundleMgr::loaded().find(name);
  return it != AssetBundleMgr::loaded().end() && it->second.assetBundle && !it->second.assetBundle->unloaded();
}
// The cast gives null both for a null asset and for one of another kind, so callers can compare
// the text without checking first.
std::string TextOf(engine::Asset* asset) {
  auto* text = dynamic_cast<engine::TextAsset*>(asset);
  return text ? text->text() : "<none>";
}

TEST(AssetBundleMgr, GetAssetOpensDependenciesOnceAndCountsEveryUse) {
  BundleRun run;
  run.Archive("main/atlas/terrain.vbn", {{"terrain", "grass"}, {"water", "blue"}});
  run.Archive("main/atlas/common.vbn", {{"common", "shared"}});
  run.Archive("pvp/arena.vbn", {{"arena", "sand"}});
  run.Manifest({"main/atlas/terrain.vbn", "pvp/arena.vbn", "main/atlas/common.vbn"},
               {{"main/atlas/terrain.vbn", {"main/atlas/common.vbn"}}, {"pvp/arena.vbn", {"main/atlas/terrain.vbn"}}});
  AssetBundleMgr::InitDependenceInfo();
  EXPECT_EQ(*AssetBundleMgr::DependenciesOf("pvp/arena.vbn"),
            (std::vector<std::string>{"main/atlas/terrain.vbn", "main/atlas/common.vbn"}))
      << "dependencies of dependencies, each once";

  // One call counts one use of the archive and one of each dependency, so terrain and common both
  // stand at 1.
  EXPECT_EQ(TextOf(AssetBundleMgr::GetAsset("atlas/terrain", "terrain", "main")), "grass");
  EXPECT_EQ(Count("main/atlas/common.vbn"), 1);
  EXPECT_EQ(Count("main/atlas/terrain.vbn"), 1);
  EXPECT_EQ(TextOf(AssetBundleMgr::GetAsset("atlas/terrain", std::nullopt, "main")), "grass") << "the first asset";
  EXPECT_EQ(Count("main/atlas/terrain.vbn"), 2) << "a second use only counts";
  // The arena depends on both main archives, so this single use raises terrain and common from 2
  // to 3.
  EXPECT_EQ(TextOf(AssetBundleMgr::GetAsset("arena", "arena", "pvp")), "sand");
  EXPECT_EQ(Count("main/atlas/terrain.vbn"), 3);
  EXPECT_EQ(Count("main/atlas/common.vbn"), 3);

  // Released uses: outside "main/" the archive closes at none left; main's stay open.
  AssetBundleMgr::GetAsset("arena", "arena", "pvp");
  // The arena had two uses, so one is left and it stays open. The next GetAsset makes it two
  // again, and the two releases that follow bring it to none. One of them spells the suffix out,
  // which must lead to the same entry.
  AssetBundleMgr::UnLoadAssetBundle("arena", "pvp");
  EXPECT_TRUE(Open("pvp/arena.vbn"));
  engine::Asset* arena = AssetBundleMgr::GetAsset("arena", "arena", "pvp");
  engine::ObjectRef<engine::Asset> kept(arena);
  AssetBundleMgr::UnLoadAssetBundle("arena", "pvp");
  AssetBundleMgr::UnLoadAssetBundle("arena.vbn", "pvp");
  EXPECT_EQ(Count("pvp/arena.vbn"), -1) << "closed and removed";
  EXPECT_TRUE(kept.IsNone()) << "its assets are destroyed with it";
  AssetBundleMgr::UnLoadAssetBundle("atlas/terrain", "main");
  AssetBundleMgr::UnLoadAssetBundle("atlas/terrain", "main");
  // Terrain was counted twice directly and three times through the arena, and all five uses have
  // been released by now.
  EXPECT_EQ(Count("main/atlas/terrain.vbn"), 0);
  EXPECT_TRUE(Open("main/atlas/terrain.vbn")) << "the default module's archives stay open";
  EXPECT_EQ(TextOf(AssetBundleMgr::GetAsset("atlas/terrain", "water", "main")), "blue");
}

TEST(AssetBundleMgr, NamesModulesSuffixesAndCapitalsAsTheCallerSpeltThem) {
  BundleRun run;
  run.Archive("main/atlas/terrain.vbn", {{"terrain", "package"}});
  // The same archive name is written to both areas with different texts, so the text that comes
  // back shows which one was read.
  run.Archive("main/atlas/terrain.vbn", {{"terrain", "data area"}}, true);
  run.Archive("pvp/Maps/Big.vbn", {{"big", "map"}});
  EXPECT_EQ(TextOf(AssetBundleMgr::GetAsset("atlas/terrain.vbn", "terrain", "")), "data area")
      << "the current module, one suffix, the data area first";
  EXPECT_EQ(Count("main/atlas/terrain.vbn"), 1);
  // From here on, names given without a module are looked up under pvp.
  AssetBundleMgr::SetCurrentModule("pvp");
  EXPECT_EQ(TextOf(AssetBundleMgr::GetAsset("Maps/Big")), "map") << "read from the lower-cased file";
  EXPECT_EQ(Count("pvp/Maps/Big.vbn"), 1) << "entered under the name with capitals";
  EXPECT_EQ(AssetBundleMgr::GetAsset("Maps/Absent"), nullptr);
  EXPECT_EQ(Count("pvp/Maps/Absent.vbn"), -1) << "a missing archive is not entered";
  EXPECT_EQ(AssetBundleMgr::GetAsset("Maps/Big", "nothing"), nullptr) << "a missing asset";
}

TEST(AssetBundleMgr, BuiltInTemplatesComeFromTheResourceStoreWithoutCounting) {
  BundleRun run;
  // The template is a loose file under Resources and no archive is written for it, so finding it
  // proves that it came from the resource store.
  testing_support::WriteFile(run.engine().packageDir() / "Resources" / "main" / "ui" / "login" / "logo.json",
                             R"({"name": "logo", "children": []})");
  for (const char* prefix : {"ui/", "model/", "font/", "material/"}) {
    SCOPED_TRACE(prefix);
    EXPECT_EQ(AssetBundleMgr::GetAsset(std::string(prefix) + "absent", std::nullopt, "main"), nullptr);
  }
  auto* logo = dynamic_cast<engine::TemplateAsset*>(AssetBundleMgr::GetAsset("ui/login/logo", std::nullopt, "main"));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->name(), "main/ui/login/logo");
  // The text is the parsed template written out again, not the file's own bytes: the keys are in
  // order and the spaces are gone.
  EXPECT_EQ(logo->text(), R"({"children":[],"name":"logo"})");
  EXPECT_EQ(AssetBundleMgr::GetAsset("ui/login/logo", std::nullopt, "main"), logo) << "read once";
  EXPECT_TRUE(AssetBundleMgr::loaded().empty());
}

TEST(AssetBundleMgr, ArchivesThatDoNotOpenAreCountedReleasedAndTriedAgain) {
  BundleRun run;
  run.Archive("pvp/a.vbn", {{"a", "A"}});
  run.Archive("pvp/b.vbn", {{"b", "B"}});
  // The manifest names c and the dependency missing, but no file is written for either, to cover a
  // requested archive that fails as well as a dependency that fails.
  run.Manifest({"pvp/a.vbn", "pvp/b.vbn", "pvp/c.vbn"},
               {{"pvp/a.vbn", {"pvp/b.vbn", "pvp/missing.vbn"}}, {"pvp/b.vbn", {"pvp/a.vbn"}}, {"pvp/c.vbn", {"pvp/a.vbn"}}});
  AssetBundleMgr::InitDependenceInfo();
  // a and b depend on each other: each opens once, no recursion.
  EXPECT_EQ(TextOf(AssetBundleMgr::GetAsset("a", "a", "pvp")), "A");
  EXPECT_EQ(Count("pvp/b.vbn"), 1);
  // The cycle leads from a through b back to a, yet a counts 1 and not 2: an archive is not
  // counted as its own dependency.
  EXPECT_EQ(Count("pvp/a.vbn"), 1);
  EXPECT_EQ(Count("pvp/missing.vbn"), 1) << "a dependency that failed is entered with no archive";
  EXPECT_FALSE(Open("pvp/missing.vbn"));
  EXPECT_EQ(TextOf(AssetBundleMgr::GetAsset("b", "b", "pvp")), "B");
  EXPECT_EQ(Count("pvp/a.vbn"), 2);
  // c's own archive is missing: null, and the counts its dependencies gained stay.
  EXPECT_EQ(AssetBundleMgr::GetAsset("c", "c", "pvp"), nullptr);
  // The failed request for c still counted a, b and missing, which go from 2 to 3.
  EXPECT_EQ(Count("pvp/a.vbn"), 3);

  // The missing file arrives (an update): the next use opens it.
  run.Archive("pvp/missing.vbn", {{"m", "late"}}, true);
  // The dependency is already entered without an archive, so this use has to try the file again
  // and not only raise the count from 3 to 4.
  AssetBundleMgr::GetAsset("a", "a", "pvp");
  EXPECT_TRUE(Open("pvp/missing.vbn"));
  EXPECT_EQ(Count("pvp/missing.vbn"), 4) << "a, b and c depend on it, and a once more";

  // Releasing every use empties the table, entries without an archive included.
  AssetBundleMgr::UnLoadAssetBundle("c", "pvp");
  AssetBundleMgr::UnLoadAssetBundle("b", "pvp");
  AssetBundleMgr::UnLoadAssetBundle("a", "pvp");
  AssetBundleMgr::UnLoadAssetBundle("a", "pvp");
  EXPECT_TRUE(AssetBundleMgr::loaded().empty());
}

TEST(AssetBundleMgr, TheManifestIsReadFromTheDataAreaAndCheckedWhole) {
  BundleRun run;
  EXPECT_THROW(AssetBundleMgr::InitDependenceInfo(), std::runtime_error) << "no manifest";
  // The first archive is listed twice, which is logged and tolerated, unlike the bad paths below.
  run.Manifest({"main/a.vbn", "main/b.vbn", "main/a.vbn"}, {{"main/a.vbn", {"main/b.vbn"}}});
  AssetBundleMgr::InitDependenceInfo();
  EXPECT_TRUE(run.engine().Logged("assetBundleDependency is dubplicated:main/a.vbn"));
  EXPECT_EQ(*AssetBundleMgr::DependenciesOf("main/a.vbn"), std::vector<std::string>{"main/b.vbn"});
  // A listed archive without dependencies has an empty list, while an unknown one gives null.
  EXPECT_TRUE(AssetBundleMgr::DependenciesOf("main/b.vbn")->empty());

  // These paths would lead out of the archive folder: by a leading parent step, by an absolute
  // path, and by parent steps further in.
  for (const char* bad : {"../outside.vbn", "/etc/passwd", "main/../../x.vbn"}) {
    SCOPED_TRACE(bad);
    run.Manifest({"main/a.vbn"}, {{"main/a.vbn", {bad}}});
    EXPECT_THROW(AssetBundleMgr::InitDependenceInfo(), std::runtime_error);
    // The earlier manifest had entered this archive, so null here means that the failed read left
    // none of the old entries behind either.
    EXPECT_EQ(AssetBundleMgr::DependenciesOf("main/a.vbn"), nullptr) << "nothing entered";
  }
}

TEST(AssetBundleMgr, ScriptArchivesCloseAtOnceWhateverTheirCount) {
  BundleRun run;
  run.Archive("main/lua/util.vbn", {{"main/lua/util", "return 1"}});
  // GetLuaAsset is given the path with its module, main/lua/util, while UnLoadLuaAsset below gets
  // lua/util and finds the same entry.
  EXPECT_EQ(TextOf(AssetBundleMgr::GetLuaAsset("main/lua/util")), "return 1");
  AssetBundleMgr::GetLuaAsset("main/lua/util.vbn");
  EXPECT_EQ(Count("main/lua/util.vbn"), 2);
  // The count is 2, so a normal release would leave one use. A single call closes the archive all
  // the same.
  AssetBundleMgr::UnLoadLuaAsset("lua/util");
  EXPECT_EQ(Count("main/lua/util.vbn"), -1);
  EXPECT_TRUE(run.engine().Logged("Lua asset unloaded:main/lua/util.vbn"));
}

TEST(AssetBundleMgr, AssetKindsDecodeWhenLoaded) {
  BundleRun run;
  engine::ArchiveWriter w;
  // The blue byte of each pixel is x * 16 + y, so a colour tells which pixel of the picture it
  // came from.
  w.Add("grid", engine::AssetKind::Texture,
        bundle_test::Png(3, 2, [](int x, int y) { return 0x102000FFu | uint32_t(x * 16 + y) << 8; }));
  w.Add("broken", engine::AssetKind::Texture, {1, 2, 3});
  const std::string tpl = R"({"name": "tower", "children": [{"name": "flag"}]})";
  w.Add("tower", engine::AssetKind::Template, std::vector<uint8_t>(tpl.begin(), tpl.end()));
  // An empty array is valid JSON, so it is the check for an object that has to refuse it.
  w.Add("bad", engine::AssetKind::Template, {'[', ']'});
  // The zero and the 255 check that a text asset keeps its bytes as they are, without ending at a
  // zero or needing valid text.
  w.Add("data", engine::AssetKind::Text, {0, 1, 2, 255});
  BundleRun::Put(run.packageFolder() / "main" / "kinds.vbn", BundleRun::Scrambled(w));

  auto* grid = dynamic_cast<engine::Texture*>(AssetBundleMgr::GetAsset("kinds", "grid", "main"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->width(), 3);
  EXPECT_EQ(grid->height(), 2);
  // A texture's row 0 is the picture's bottom one.
  EXPECT_EQ(grid->GetPixel32(2, 0), (engine::Color32{0x10, 0x20, 0x21, 0xFF}));
  // Row 1 is the top row of this two-row picture, where y is 0, so the blue byte is 0x00. The
  // pixel before it came from x = 2, y = 1, which gives 2 * 16 + 1 = 0x21.
  EXPECT_EQ(grid->GetPixel32(0, 1), (engine::Color32{0x10, 0x20, 0x00, 0xFF}));
  // The archive has already opened and given its grid, so a damaged asset fails only when it is
  // asked for itself.
  EXPECT_THROW(AssetBundleMgr::GetAsset("kinds", "broken", "main"), std::runtime_error);
  auto* tower = dynamic_cast<engine::TemplateAsset*>(AssetBundleMgr::GetAsset("kinds", "tower", "main"));
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->text(), R"({"children":[{"name":"flag"}],"name":"tower"})");
  EXPECT_THROW(AssetBundleMgr::GetAsset("kinds", "bad", "main"), std::runtime_error) << "a template is an object";
  auto* data = dynamic_cast<engine::TextAsset*>(AssetBundleMgr::GetAsset("kinds", "data", "main"));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->bytes(), (std::vector<uint8_t>{0, 1, 2, 255}));
}

TEST(AssetBundleUtility, FolderRulesWithAndWithoutAPlatformFolder) {
  {
    // The block ends this run's engine before the second one below is made.
    BundleRun run;  // a Linux desktop: no platform folder
    const std::string data = run.engine()->paths().persistentDataPath();
    const std::string package = run.engine()->paths().streamingAssetsPath();
    EXPECT_EQ(AssetBundleUtility::GetFileFolder(), data + "/File");
    EXPECT_EQ(AssetBundleUtility::GetAssetBundleFolder(), data + "/File");
    EXPECT_EQ(AssetBundleUtility::GetStreamingAssetBundleFolder(), package + "/File");
    EXPECT_EQ(AssetBundleUtility::GetManifestPath(), data + "/File/manifest");
    EXPECT_EQ(AssetBundleUtility::GetManifestRelativePath(), "File/manifest");
    EXPECT_EQ(AssetBundleUtility::ListPathOf("main/lua/main.vbn"), "main/lua/main.vbn");
  }
  testing_support::TestEngine e;
  // The platform is set before any folder is asked for, as the expected paths below contain its
  // name.
  e->application().SetPlatform(engine::RuntimePlatform::Android);
  const std::string data = e->paths().persistentDataPath();
  EXPECT_EQ(AssetBundleUtility::GetAssetBundleFolder(), data + "/File/Android");
  EXPECT_EQ(AssetBundleUtility::GetStreamingAssetBundleFolder(), e->paths().streamingAssetsPath() + "/File/Android");
  // With a platform folder the manifest takes that folder's name, hence Android twice. Without one
  // it is called manifest.
  EXPECT_EQ(AssetBundleUtility::GetManifestPath(), data + "/File/Android/Android");
  EXPECT_EQ(AssetBundleUtility::GetManifestRelativePath(), "File/Android/Android");
  EXPECT_EQ(AssetBundleUtility::ListPathOf("main/lua/main.vbn"), "Android/main/lua/main.vbn");
  EXPECT_EQ(AssetBundleMgr::GetTypeName(), "standalone_windows");
}

}  // namespace
