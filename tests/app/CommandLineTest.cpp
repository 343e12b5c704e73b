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
  const Bad bad[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--java"}, "--java needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--frames", "-1"}, "--frames takes a whole number"},
      {{"--fixed-dt", "0"}, "--fixed-dt takes seconds"},
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--lua-api"}, "--lua-api needs a value"},
      {{"--scripts"}, "--scripts needs a value"},
      {{"--watch"}, "--watch needs --scripts DIR"},
  };
  for (const auto& b : bad) {
    error.clear();
    EXPECT_FALSE(app::ParseCommandLine(b.args, error));
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

}  // namespace
