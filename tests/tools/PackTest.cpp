/*
 * Runs the pack commands inside the test process and checks their results through the code that
 * consumes them. Settings are read back by the key reader and the platform parser, and script
 * archives by the bundle loader. Packing and loading must agree on one key, which travels through
 * settings.json in the package folder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScriptPacker.h"
#include "bundles/AssetBundleMgr.h"
#include "common/DESEncrypt.h"
#include "common/Settings.h"
#include "engine/TextAsset.h"
#include "platform/PlatformSettings.h"
#include "support/TestEngine.h"
#include "RunCommand.h"
#include "TestKey.h"

namespace {

using tools_test::RunCommand;

TEST(OutpostPack, InitSettingsMakesAFreshKeyAndNeverReplacesOneByAccident) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "settings.json";
  ASSERT_EQ(RunCommand("init-settings", {"--out", file.string()}), 0);
  const auto first = pack::KeyOf(file);
  // Without --force an existing file makes the command throw, and the key compared next shows the
  // file kept its old one.
  EXPECT_THROW(RunCommand("init-settings", {"--out", file.string()}), std::runtime_error);
  EXPECT_EQ(pack::KeyOf(file), first);
  ASSERT_EQ(RunCommand("init-settings", {"--out", file.string(), "--force"}), 0);
  EXPECT_NE(pack::KeyOf(file), first);
  // An unknown option throws as well; it is not reported through the return code.
  EXPECT_THROW(RunCommand("init-settings", {"--bogus", "1"}), std::runtime_error);

  // The platform section holds placeholders of the form start-up checks.
  const auto settings = nlohmann::json::parse(testing_support::ReadFile(file));
  EXPECT_EQ(PlatformSettings::FromJson(settings.at(PlatformSettings::kSection)).activity_name,
            "com.tarnvel.qk_7m.MainActivity");
}

TEST(OutpostPack, ScriptsBecomeScrambledArchivesTheLoaderReads) {
  testing_support::TestEngine e;
  testing_support::TempDir source;
  testing_support::WriteFile(source.path() / "main" / "lua" / "main.lua", "return 'main'");
  testing_support::WriteFile(source.path() / "main" / "UI" / "Login.lua", "return 'login'");
  testing_support::WriteFile(source.path() / "notes.txt", "not a script");
  // The scrambler keeps the first key it is given in a process: every test here uses this one.
  testing_support::WriteFile(e.packageDir() / "settings.json",
                             R"({"scrambler_key": ")" + Settings::KeyToHex(tools_test::kKey) + R"("})");
  ASSERT_EQ(RunCommand("scripts", {"--source", source.str(), "--package", e.packageDir().string()}), 0);
  // main/UI/Login.lua ends up as main/ui/login.vbn, while the text file beside the scripts yields
  // no archive.
  EXPECT_TRUE(std::filesystem::exists(e.packageDir() / "File" / "main" / "ui" / "login.vbn")) << "lower-cased file";
  EXPECT_FALSE(std::filesystem::exists(e.packageDir() / "File" / "notes.vbn"));

  // The loader unscrambles with this key, so it has to be set before the first asset is requested.
  DESEncrypt::Init(pack::KeyOf(e.packageDir() / "settings.json"));
  // The request keeps its capitals although the file on disk is lower-case, and the asset's name
  // keeps them too.
  auto* login = dynamic_cast<engine::TextAsset*>(AssetBundleMgr::GetLuaAsset("main/UI/Login"));
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->text(), "return 'login'");
  EXPECT_EQ(login->name(), "main/UI/Login");
  EXPECT_THROW(RunCommand("scripts", {"--source", source.str(), "--package", e.packageDir().string(), "--platform", "Mars"}),
               std::runtime_error);
}

}  // namespace
