/*
 * Starts the pack tool as a child process and talks to it over real HTTP. The child's output goes
 * to a file, from which the test learns the port before it sends anything. File requests come
 * first, then logins, and finally a signal ends the child so that its exit code can be checked.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/TestEngine.h"

namespace {

using testing_support::ChildProcess;

TEST(OutpostPackServe, ServesAFolderWithRangesUntilTerminated) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir.path() / "root/info.txt", "version$3\n");
  testing_support::WriteFile(dir.path() / "root/Android/main/a.vbn", "0123456789");
  ChildProcess serve({OUTPOST_PACK_PATH, "serve", "--root", (dir.path() / "root").string(), "--exit-after", "60"},
                     dir.path() / "out.txt");
  // Seeing this line means the server is listening; connecting earlier could be refused.
  const auto line = serve.LineStartingWith("outpost-pack serve listening on 127.0.0.1:", std::chrono::seconds(20));
  ASSERT_TRUE(line) << testing_support::ReadFile(dir.path() / "out.txt");
  // The port follows the last colon, and stoi turns those digits into a number.
  const int port = std::stoi(line->substr(line->rfind(':') + 1));

  httplib::Client client("127.0.0.1", port);
  // The query plays no part in finding the file.
  auto info = client.Get("/info.txt?v=133000000000000000");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->status, 200);
  EXPECT_EQ(info->body, "version$3\n");
  // An open-ended range from offset 4 of ten bytes returns the last six, with status 206.
  auto part = client.Get("/Android/main/a.vbn", {{"Range", "bytes=4-"}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  EXPECT_EQ(part->body, "456789");
  auto missing = client.Get("/none.txt");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);

  // The demo's login service.
  auto login = client.Post("/login", "name=demo%20player", "application/x-www-form-urlencoded");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 200);
  const auto answer = nlohmann::json::parse(login->body);
  EXPECT_EQ(answer.at("errcode"), "0");
  // The %20 in the form body comes back as a space.
  EXPECT_EQ(answer.at("errmsg"), "welcome demo player");
  EXPECT_EQ(answer.at("login_str").get<std::string>().size(), 32u);
  auto again = client.Post("/login", "name=demo", "application/x-www-form-urlencoded");
  ASSERT_TRUE(again);
  EXPECT_NE(nlohmann::json::parse(again->body).at("login_str"), answer.at("login_str")) << "a fresh token";
  // A missing name is reported in the JSON errcode, which is a string, not a number.
  auto nameless = client.Post("/login", "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(nameless);
  EXPECT_EQ(nlohmann::json::parse(nameless->body).at("errcode"), "1");

  serve.Kill(SIGTERM);
  EXPECT_EQ(serve.Wait(std::chrono::seconds(10)), 0) << "a clean stop";

  ChildProcess bad({OUTPOST_PACK_PATH, "serve", "--root", (dir.path() / "none").string()}, dir.path() / "bad.txt");
  // The child must have ended before its output file is searched for the message.
  EXPECT_EQ(bad.Wait(std::chrono::seconds(20)), 1);
  EXPECT_NE(testing_support::ReadFile(dir.path() / "bad.txt").find("no folder"), std::string::npos);
}

}  // namespace
