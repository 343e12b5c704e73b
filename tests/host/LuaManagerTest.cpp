/*
 * Runs the script host on folders of script archives and checks how modules are found, which
 * environment a chunk writes to, and what survives a restart or a new engine. The LuaManager tests
 * write their archives first, then build the scene and step the engine, and only then use the Lua
 * state of the LuaManager singleton. Much of the state checked here is static and shared by the
 * whole process: loaded archives, settings, the scrambler key, configuration and the path finder's
 * sizes. The last two tests need no scene and work on a bare TestEngine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "bundles/AssetBundleMgr.h"
#include "host/Config.h"
#include "map/TroopPathFinder.h"
#include "net/BinaryDataReader.h"
#include "net/CDefNetCryptKey.h"
#include "net/NetInterface.h"

using host_test::HostRun;
using host_test::WriteScript;
using testing_support::RunLua;

namespace {

// "util" exists in both areas and must come from the data area; "only" shows the fallback to the
// package. The two failures must read differently: an absent archive is reported as not there,
// while one scrambled with another key is reported as found but not opening.
TEST(LuaManager, RequirePrefersTheDataAreaAndFailsInTheCallingScript) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", "function start() end");
  WriteScript(run.packageDir(), "main/lua/util", "return 'package copy'");
  WriteScript(run.packageDir(), "main/lua/only", "return 'only in the package'");
  WriteScript(run.dataDir(), "main/lua/util", "return 'data copy'");
  WriteScript(run.packageDir(), "main/Lua/Mixed", "return 'lower-cased file'");
  WriteScript(run.packageDir(), "main/lua/otherkey", "return 1", DESEncrypt::Key{9, 9, 9});
  run.BuildScene();
  run.engine().Step();
  script::State& s = *LuaManager::Instance().luaEnv();
  EXPECT_EQ(RunLua(s, R"lua(
    assert(require("main/lua/util") == "data copy")
    assert(require("main/lua/only") == "only in the package")
    assert(require("main/lua/only.vbn") == "only in the package", "no second suffix")
    assert(require("main/Lua/Mixed") == "lower-cased file")
    local ok, err = pcall(require, "main/lua/absent")
    assert(not ok and err:find("no archive main/lua/absent.vbn", 1, true), err)
    ok, err = pcall(require, "main/lua/otherkey")
    assert(not ok and err:find("main/lua/otherkey.vbn is there (", 1, true)
           and err:find("does not open: not an archive (scrambled with another key", 1, true), err)
  )lua"),
            "");
  EXPECT_TRUE(AssetBundleMgr::loaded().contains("main/Lua/Mixed.vbn")) << "entered under the name as spelt";
  EXPECT_TRUE(AssetBundleMgr::loaded().contains("main/lua/only.vbn"));

  // A script archive closes at once, whatever its count; the key carries the module.
  AssetBundleMgr::GetLuaAsset("main/lua/only");
  // The count is 3 from two requires and the direct GetLuaAsset call. Lua caches modules by the
  // exact name, so "main/lua/only" and "main/lua/only.vbn" each reach the loader, and both land on
  // the one archive entry.
  EXPECT_EQ(AssetBundleMgr::loaded().at("main/lua/only.vbn").dependenceCount, 3);
  // This call takes the name without the "main/" folder and the suffix, and still finds the entry
  // "main/lua/only.vbn".
  AssetBundleMgr::UnLoadLuaAsset("lua/only");
  EXPECT_FALSE(AssetBundleMgr::loaded().contains("main/lua/only.vbn"));
  EXPECT_TRUE(run.engine().Logged("Lua asset unloaded:main/lua/only.vbn"));
}

TEST(LuaManager, RequireFindsNoScriptOutsideTheArchiveFolders) {
  // The data area {root}/File/data; a script archive as bait at {root}/File/evil.vbn, just
  // outside it: {data}/File/../../evil.vbn. (Lua's require reads a name up to its first NUL.)
  testing_support::TempDir root;
  HostRun run(root.path() / "File" / "data");
  WriteScript(root.path(), "evil", "baited = true; return 'bait'");
  WriteScript(run.packageDir(), "main/lua/main", "function start() end");
  WriteScript(run.dataDir(), "main/lua/util", "return 'util'");
  // Shows that the climbing path really leads to the bait; otherwise the refusals below would
  // prove nothing. The util script written above also creates {data}/File, which must exist for
  // the ".." steps to resolve.
  ASSERT_TRUE(std::filesystem::exists(run.dataDir() / "File/../../evil.vbn"));
  run.BuildScene();
  run.engine().Step();
  script::State& s = *LuaManager::Instance().luaEnv();
  // Lets the script build an absolute name for the bait. In the loop an empty name counts as not
  // found, while the other names must be reported as refused.
  s.Globals().Set("root", root.str());
  EXPECT_EQ(RunLua(s, R"lua(
    assert(require("main/lua/util") == "util")
    for _, name in ipairs({ "../../evil", "main/../../../evil", "main/lua/../../../../evil", root .. "/File/evil",
                            "C:/evil", "../../evil\0", "../../evil.vbn\0.txt", "" }) do
      local ok, err = pcall(require, name)
      assert(not ok and err:find("no archive", 1, true), name .. ": " .. tostring(err))
      assert(name == "" or err:find("is refused: ", 1, true), err)
    end
    assert(baited == nil, "the bait never ran")
  )lua"),
            "");
  EXPECT_TRUE(run.engine().Logged("GetLuaAsset: the archive name \"../../evil.vbn\" is refused"));
}

// A chunk run through DoString assigns to the globals, and an empty or absent text is accepted and
// does nothing. The configuration environment reads through to the globals but keeps what is
// assigned in it.
TEST(LuaManager, EnvironmentsFallThroughToTheGlobalsAndKeepTheirOwnAssignments) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", R"lua(
    function __require(name) package.loaded[name] = nil; return require(name) end
    -- no lateUpdate: the late step just does nothing
    function start() end
    function update() frames = (frames or 0) + 1 end
  )lua");
  WriteScript(run.packageDir(), "main/lua/config", "return true");
  run.BuildScene();
  run.engine().Step(3);
  script::State& s = *LuaManager::Instance().luaEnv();
  EXPECT_EQ(s.Globals().Get<int>("frames"), 3);
  LuaManager& m = LuaManager::Instance();
  m.LoadConfig();  // __require found through the configuration environment's fall-through
  m.DoString("");
  m.DoString(std::nullopt);
  m.DoString("x = 1");
  EXPECT_EQ(s.Globals().Get<int>("x"), 1);
  EXPECT_THROW(m.DoString("error('from chunk')"), script::Error);
  // The configuration environment keeps its own assignments away from the globals.
  s.DoString("own = 'env'", "CONFIG", m.config);
  EXPECT_EQ(m.config.Get<std::string>("own"), "env");
  EXPECT_EQ(RunLua(s, "assert(own == nil)"), "");
}

// The script leaves something behind in each static place that outlives a Lua state: network
// callbacks, loaded binary data, the Init fields and the path finder's sizes. Kept callbacks or
// tables would refer to a state that is gone.
TEST(LuaManager, ARestartedStateSeesNothingTheOldOneLeft) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", "function start() end");
  run.BuildScene();
  run.engine().Step();
  ASSERT_EQ(RunLua(*LuaManager::Instance().luaEnv(), R"lua(
    NetInterface.Instance:RegisterNetMessage(5, function() error("an old callback ran") end)
    NetInterface.Instance:RegisterStateEvent(function() error("an old listener ran") end)
    BinaryDataReader.LoadData("\1\2")
    Init.config = {kept = true}
    Init.is_updating = true
    TroopPathFinder.SetSize(4, 3)
    TroopPathFinder.PROCCESSOR_COUNT = 1000
  )lua"),
            "");
  LuaManager::Instance().Restart();
  EXPECT_EQ(TroopPathFinder::FIELD_WIDTH, 31);
  EXPECT_EQ(TroopPathFinder::FIELD_HEIGHT, 25);
  EXPECT_NE(TroopPathFinder::PROCCESSOR_COUNT, 1000);
  // The old listener raises an error when it runs, so a quiet event shows that it was dropped.
  EXPECT_NO_THROW(NetInterface::Instance().OnNetStateEvent(NetFrameWork::ENetConnectState::ConnectOK));
  EXPECT_FALSE(BinaryDataReader::IsLoaded());
  EXPECT_FALSE(Init::config.valid());
  EXPECT_FALSE(Init::is_updating);
  // luaEnv() is asked again, because the state used before the restart has been replaced.
  EXPECT_EQ(RunLua(*LuaManager::Instance().luaEnv(), "assert(Init.config == nil)"), "");
}

TEST(ProcessState, EachEngineStartsFromNothing) {
  const DESEncrypt::Key first = host_test::kKey, second{7, 7, 7};
  {
    // The inner scope ends this engine before the next one is made. Init() without an argument
    // takes the key from the settings, so Settings::Use must come before it.
    testing_support::TestEngine e;
    Settings::Use(Settings::Parse(R"({"scrambler_key": ")" + Settings::KeyToHex(first) + R"("})"));
    DESEncrypt::Init();
    Config::SetValue("volume", "0.5");
    engine::Random random(5);
    NetFrameWork::CDefNetCryptKey::Configure(
        NetFrameWork::CipherSettings::FromJson(NetFrameWork::CipherSettings::Generate(random)));
    EXPECT_EQ(DESEncrypt::CurrentKey(), first);
  }
  testing_support::TestEngine e;
  EXPECT_FALSE(NetFrameWork::CDefNetCryptKey::IsConfigured());
  EXPECT_FALSE(Settings::loaded());
  EXPECT_FALSE(DESEncrypt::initialized());
  EXPECT_EQ(Config::GetValue("volume"), std::nullopt);
  DESEncrypt::Init(second);
  EXPECT_EQ(DESEncrypt::CurrentKey(), second) << "not the key of an earlier run";
}

// The touched counts fit a step of size / 10000, rounded up. 10000 bytes give step 1 and all
// positions; 10001 give step 2 and the positions 0, 2, ... 10000, which are 5001; 25000 give step
// 3 and 8334. The buffer starts as zeros, so a touched byte shows as non-zero.
TEST(DESEncrypt, TouchesAtMostTenThousandSpreadPositionsAndUndoesItself) {
  testing_support::TestEngine e;
  EXPECT_THROW(DESEncrypt::CurrentKey(), std::logic_error) << "a new engine has no key";
  DESEncrypt::Init(host_test::kKey);
  struct Case {
    size_t size;
    size_t touched;
  };
  for (const Case c : {Case{0, 0}, Case{16, 16}, Case{10000, 10000}, Case{10001, 5001}, Case{25000, 8334}}) {
    std::vector<uint8_t> data(c.size, 0);
    DESEncrypt::DesEncrypt(data);
    size_t changed = 0;
    for (size_t i = 0; i < data.size(); ++i) changed += data[i] != 0;
    EXPECT_EQ(changed, c.touched) << c.size;
    if (c.size == 10001) {
      // With step 2 the last index, 10000, is even and touched, while index 1 is skipped.
      EXPECT_NE(data[10000], 0);
      EXPECT_EQ(data[1], 0);
    }
    DESEncrypt::DesDecrypt(data);
    EXPECT_EQ(data, std::vector<uint8_t>(c.size, 0));
  }
}

}  // namespace
