// The command line as a build for players compiles it: without the development mode.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(ReleaseBuild, HasNoDevelopmentMode) {
  EXPECT_FALSE(app::HasDevelopmentMode());
  std::string error;
  EXPECT_FALSE(app::ParseCommandLine({"--scripts", "src"}, error));
  EXPECT_EQ(error, "unknown option \"--scripts\"");
  EXPECT_FALSE(app::ParseCommandLine({"--watch"}, error));
  EXPECT_EQ(std::string(app::Usage()).find("--scripts"), std::string::npos);
  EXPECT_EQ(app::VersionText().find("development"), std::string::npos);
  EXPECT_EQ(app::VersionText().rfind(std::string("outpost ") + app::Version() + " (Lua 5.4", 0), 0u) << app::VersionText();
}

}  // namespace
