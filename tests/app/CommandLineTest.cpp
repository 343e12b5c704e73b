/*
 * Feeds argument lists to app::ParseCommandLine and checks the options that come back, then the
 * message that each bad list leaves in error. The build under test must have the development mode,
 * since --scripts and --watch are expected to parse here. One error string serves the whole test.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ParsesEveryOptionAndExplainsMistakes) {
  std::string error;
  auto cl = app::ParseCommandLine({"--package", "p", "--data", "d", "--headless", "--frames", "30", "--fixed-dt", "0.02",
                                   "--java", "a.jar:b"},
                                  error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->packagePath, "p");
  EXPECT_EQ(cl->dataPath, "d");
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->frames, 30);
  EXPECT_DOUBLE_EQ(cl->fixedDelta, 0.02);
  EXPECT_EQ(cl->javaClassPath, "a.jar:b");
  EXPECT_TRUE(cl->screenshot.empty());
  auto shot = app::ParseCommandLine({"--screenshot", "map.png"}, error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->screenshot, "map.png");
  EXPECT_EQ(shot->screenshotFrame, 120) << "the default frame";
  // The frame number stands before the file it belongs to, so the rule that one needs the other
  // can only be checked once the whole list is read.
  EXPECT_EQ(app::ParseCommandLine({"--screenshot-frame", "5", "--screenshot", "a.png"}, error)->screenshotFrame, 5);

  cl = app::ParseCommandLine({"--version", "--lua-api", "api.lua", "--lua-reference", "api.md", "--scripts", "src",
                              "--watch"},
                             error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->version);
  EXPECT_EQ(cl->luaApiPath, "api.lua");
  EXPECT_EQ(cl->luaReferencePath, "api.md");
  EXPECT_EQ(cl->scriptsPath, "src");
  EXPECT_TRUE(cl->watch);
  EXPECT_TRUE(app::HasDevelopmentMode());
  EXPECT_NE(app::VersionText().find("development build"), std::string::npos);

  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  // The list with "--screenshot-frame 0" also names a file, so that the range of the number is
  // what gets refused and not the absent --screenshot. The next row leaves the file out to get
  // that other message.
  const Bad bad[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--java"}, "--java needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--frames", "-1"}, "--frames takes a whole number"},
      {{"--fixed-dt", "0"}, "--fixed-dt takes seconds"},
      {{"--screenshot-frame", "0", "--screenshot", "a.png"}, "--screenshot-frame takes a frame number"},
      {{"--screenshot-frame", "3"}, "--screenshot-frame needs --screenshot FILE"},
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--lua-api"}, "--lua-api needs a value"},
      {{"--scripts"}, "--scripts needs a value"},
      {{"--watch"}, "--watch needs --scripts DIR"},
  };
  for (const auto& b : bad) {
    // Without this a message left by the row before could satisfy the search below.
    error.clear();
    EXPECT_FALSE(app::ParseCommandLine(b.args, error));
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

}  // namespace
