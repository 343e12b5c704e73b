// The development mode: scripts from plain files, reloaded between frames when they change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HostFixture.h"
#include "host/ScriptFolder.h"

using engine::LogKind;
using host_test::HostRun;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

TEST(ScriptFolder, FindsAScriptAsTheArchivesDoAndRefusesNamesThatLeaveTheFolder) {
  TempDir dir;
  WriteFile(dir.path() / "main/lua/main.lua", "return 'main'");
  WriteFile(dir.path() / "main/lua/UI/Panel.lua", "return 'panel'");
  ScriptFolder folder(dir.path(), false);
  struct Case {
    std::string module;
    std::string source;  // empty: no script
  };
  const Case cases[] = {
      {"main/lua/main", "return 'main'"},
      {"main/lua/main.vbn", "return 'main'"},  // the archive's name is the same script
      {"Main/Lua/MAIN", "return 'main'"},      // archives are found in any case
      {"main/lua/ui/panel", "return 'panel'"},
      {"main/lua/UI/Panel", "return 'panel'"},
      {"main/lua/other", ""},
      {"main/lua", ""},  // a folder
  };
  for (const Case& c : cases) {
    if (c.source.empty()) {
      EXPECT_TRUE(folder.FileOf(c.module).empty()) << c.module;
      try {
        folder.Load(c.module);
        ADD_FAILURE() << c.module << " loaded";
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot load script '" + c.module + "': no file "), std::string::npos)
            << e.what();
      }
    } else {
      EXPECT_EQ(folder.Load(c.module), c.source) << c.module;
    }
  }
  for (const char* outside : {"../secret", "main/../../secret", "/etc/passwd", ""}) {
    EXPECT_THROW(folder.Load(outside), std::runtime_error) << outside;
  }
  EXPECT_THROW(ScriptFolder(dir.path() / "none", false), std::runtime_error);
}

// A run of the host on a script folder that it watches.
class Watched : public testing::Test {
 protected:
  Watched() {
    WriteFile(dir.path() / "main/lua/main.lua", kMain);
    WriteFile(dir.path() / "main/lua/rules.lua", kRules);
    LuaManager::SetScriptFolder(std::make_shared<ScriptFolder>(dir.path(), true));
    run.BuildScene();
    run.engine().Step();
  }
  ~Watched() override { LuaManager::SetScriptFolder(nullptr); }

  void Edit(const std::string& file, const std::string& source) { WriteFile(dir.path() / file, source); }

  static constexpr const char* kMain = R"lua(
local rules = require 'main/lua/rules'
frames = 0
function start() end
function update() frames = frames + 1; seen = rules.describe() .. " " .. (mark or "") end
)lua";
  static constexpr const char* kRules = R"lua(
local M = {}
function M.describe() return "rules one" end
return M
)lua";

  TempDir dir;
  HostRun run;
};

TEST_F(Watched, AnEditedModuleRunsItsNewCodeOnTheNextFrame) {
  EXPECT_EQ(run.Eval("seen"), "rules one ");
  // The main script holds the module's table from its require: that table takes the new code.
  Edit("main/lua/rules.lua", "local M = {}\nfunction M.describe() return 'rules two' end\nreturn M\n");
  run.engine().Step();
  EXPECT_EQ(run.Eval("seen"), "rules two ");
  EXPECT_TRUE(run.engine().Logged("reloaded main/lua/rules from " + (dir.path() / "main/lua/rules.lua").string()));
  // An edit of the same length within the file system's clock tick is seen too.
  Edit("main/lua/rules.lua", "local M = {}\nfunction M.describe() return 'rules TWO' end\nreturn M\n");
  run.engine().Step();
  EXPECT_EQ(run.Eval("seen"), "rules TWO ");

  // A new update function takes over at once; its globals are the new run's.
  Edit("main/lua/main.lua", std::string(kMain) + "mark = 'new main'\n");
  run.engine().Step();
  EXPECT_EQ(run.Eval("seen"), "rules TWO new main");
  EXPECT_EQ(run.Eval("frames"), "1");  // the main script ran again: its globals are fresh
  EXPECT_EQ(run.engine().Count(LogKind::Error) + run.engine().Count(LogKind::Exception), 0u);
}

TEST_F(Watched, ABrokenEditKeepsTheOldCodeAndIsLoggedOnceWithFileAndLine) {
  Edit("main/lua/rules.lua", "local M = {}\nfunction M.describe() return 'half\nreturn M\n");
  run.engine().Step(3);
  EXPECT_EQ(run.Eval("seen"), "rules one ");
  EXPECT_EQ(run.Eval("frames"), "4");
  ASSERT_EQ(run.engine().Count(LogKind::Error), 1u);
  const std::string file = (dir.path() / "main/lua/rules.lua").string();
  EXPECT_TRUE(run.engine().Logged("main/lua/rules not reloaded, the old code keeps running: " + file + ":2: unfinished string"));

  // A script that compiles but fails as it runs keeps the old code too, with its traceback.
  Edit("main/lua/rules.lua", "local M = {}\nerror('not ready')\nreturn M\n");
  run.engine().Step(2);
  EXPECT_EQ(run.Eval("seen"), "rules one ");
  ASSERT_EQ(run.engine().Count(LogKind::Exception), 1u);
  EXPECT_TRUE(run.engine().Logged("main/lua/rules not reloaded, the old code keeps running: main/lua/rules:2: not ready"));
  EXPECT_EQ(run.Eval("package.loaded['main/lua/rules'].describe()"), "rules one");

  // Mended, it loads.
  Edit("main/lua/rules.lua", "local M = {}\nfunction M.describe() return 'mended' end\nreturn M\n");
  run.engine().Step();
  EXPECT_EQ(run.Eval("seen"), "mended ");
}

}  // namespace
