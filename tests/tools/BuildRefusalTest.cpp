/*
 * Checks that the build command stops on content it cannot pack, with an error that names the
 * culprit, and leaves no server folder behind. Each case makes a fresh Tree that would build, adds
 * one obstacle and compares the text from Refusal(). Most cases run the command inside this
 * process; the unreadable folder needs a child process, whose privileges can be lowered. A few
 * cases must build, which shows that the refusals come from the obstacle and not from the tree.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "RunCommand.h"
#include "TestKey.h"
#include "common/Settings.h"
#include "manifest/FileList.h"
#include "manifest/LocalFile.h"
#include "support/ChildProcess.h"
#include "support/TestEngine.h"
#include "update/LzmaHelper.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// Content and settings that build, to which each case adds what should stop the build.
struct Tree {
  // Must stay the first member: the paths below are built from it, and members are initialised in
  // the order of their declaration.
  TempDir dir;
  fs::path content = dir.path() / "content";
  fs::path settings = dir.path() / "settings.json";
  fs::path server = dir.path() / "server";

  // The download argument is raw JSON put into the settings as it is, so a case can set limits
  // there.
  explicit Tree(const std::string& download = "{}") {
    WriteFile(content / "main/lua/main.lua", "return 'main'");
    WriteFile(settings, R"({"scrambler_key": ")" + Settings::KeyToHex(tools_test::kKey) + R"(", "download": )" +
                            download + "}");
  }
  std::vector<std::string> Args() const {
    return {"--source", content.string(), "--version", "1", "--settings", settings.string(), "--server", server.string(),
            "--preset", "0"};
  }
  // The error of a build that must fail, or "built".
  std::string Refusal() const {
    // The command's report goes to stdout and would clutter the test's own output. Only
    // std::runtime_error counts as a refusal; any other exception fails the test.
    testing::internal::CaptureStdout();
    std::string error = "built";
    try {
      tools_test::RunCommand("build", Args());
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    testing::internal::GetCapturedStdout();
    return error;
  }
  std::vector<std::string> Listed() const {
    // The served list is compressed like the other containers, so it is unpacked before it is
    // parsed.
    const std::vector<uint8_t> list = LzmaHelper::UnzipBuffer(LocalFile::Read((server / "file.txt").string()));
    std::vector<std::string> paths;
    for (const auto& e : FileList::Parse(std::string(list.begin(), list.end()), "file.txt")) paths.push_back(e.path);
    return paths;
  }
};

TEST(OutpostPackBuild, AnEntryThatIsNotAFileStopsTheBuildNamingIt) {
  const struct {
    std::string name;
    std::function<void(const fs::path& content)> make;
    std::string error;
  } cases[] = {
      {"a link to nothing", [](const fs::path& c) { fs::create_symlink("/nonexistent/x", c / "main/l.txt"); },
       "/main/l.txt: a link to /nonexistent/x, which does not exist"},
      {"a FIFO", [](const fs::path& c) { ASSERT_EQ(mkfifo((c / "main/f").c_str(), 0644), 0); },
       "/main/f: a FIFO, not a file the build can pack"},
      {"a socket",
       [](const fs::path& c) {
         const int s = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = (c / "main/s").string();
         // The path must leave room in sun_path for the closing zero, which the zeroed struct
         // supplies. A failed ASSERT leaves only this lambda, not the test.
         ASSERT_LT(path.size(), sizeof(address.sun_path));
         path.copy(address.sun_path, path.size());
         // Binding creates the socket's entry in the folder, and the entry stays there after
         // close().
         EXPECT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
         close(s);
       },
       "/main/s: a socket, not a file the build can pack"},
      {"a link to a folder", [](const fs::path& c) { fs::create_directory_symlink(c / "main/lua", c / "main/more"); },
       "/main/more: a link to a folder, which the build does not follow"},
      {"a link to itself", [](const fs::path& c) { fs::create_symlink("loop", c / "main/loop"); },
       "/main/loop: Too many levels of symbolic links"},
      {"at the top", [](const fs::path& c) { fs::create_symlink("gone.json", c / "content.json"); },
       "/content.json: a link to gone.json, which does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree;
    c.make(tree.content);
    const std::string error = tree.Refusal();
    // The expected text starts right after the content folder, so the message must hold the
    // entry's full path.
    EXPECT_NE(error.find(tree.content.string() + c.error), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(tree.server)) << "nothing written";
  }

  // A link to a file is that file.
  Tree tree;
  // Kept outside the content folder, so the build can reach the text only through the link.
  WriteFile(tree.dir.path() / "shared/units.txt", "scout,3\n");
  fs::create_directories(tree.content / "main/data");
  fs::create_symlink(tree.dir.path() / "shared/units.txt", tree.content / "main/data/units.txt");
  ASSERT_EQ(tree.Refusal(), "built");
  const auto listed = tree.Listed();
  // Listed under the link's own name with the archive ending, not under the name of its target.
  EXPECT_NE(std::find(listed.begin(), listed.end(), "main/data/units.vbn"), listed.end());
}

TEST(OutpostPackBuild, AFolderThatCannotBeReadIsNamed) {
  Tree tree;
  WriteFile(tree.content / "main/sub/a.txt", "x");
  fs::permissions(tree.content / "main/sub", fs::perms::none);
  // The super-user reads every folder: the build then runs without the capabilities that let
  // it (still as root, so it can reach a checkout inside a private folder).
  std::vector<std::string> command = {OUTPOST_PACK_PATH, "build"};
  // Put in front of the command, so setpriv drops the capabilities and then runs the build with
  // the arguments that follow.
  if (geteuid() == 0) command.insert(command.begin(), {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search"});
  for (const std::string& arg : tree.Args()) command.push_back(arg);
  const fs::path output = tree.dir.path() / "out.txt";
  testing_support::ChildProcess build(command, output);
  EXPECT_EQ(build.Wait(std::chrono::seconds(60)), 1);
  // Restored before the checks, since TempDir could not empty the folder without these
  // permissions.
  fs::permissions(tree.content / "main/sub", fs::perms::owner_all);
  EXPECT_NE(ReadFile(output).find("cannot read the folder " + (tree.content / "main/sub").string() + ": Permission denied"),
            std::string::npos)
      << ReadFile(output);
  EXPECT_FALSE(fs::exists(tree.server));
}

TEST(OutpostPackBuild, WhatNoClientWouldUnpackIsRefusedNamingTheFileAndTheLimit) {
  // The limit is 4096 bytes in each case and applies to the unpacked archive, not only to the
  // content file. Two files of 3000 bytes build as two archives but fail as one, which holds at
  // least 6000; a file of exactly 4096 fails because its archive is larger than the file.
  const struct {
    std::string name;
    std::string files;  // "path=size" after the main script; sizes in bytes
    std::string archives;
    std::string error;  // empty: it builds
  } cases[] = {
      {"a file above the limit", "main/data/big.bin=5000", "{}",
       "/main/data/big.bin: 5000 bytes to unpack, above the limit of 4096 bytes (download.max_container_bytes"},
      {"a file at the limit, larger as an archive", "main/data/big.bin=4096", "{}",
       "/main/data/big.bin: "},
      {"an archive of two files", "main/a.bin=3000 main/b.bin=3000",
       R"({"main/g": {"assets": ["main/a.bin", "main/b.bin"]}})", "the archive main/g.vbn of "},
      {"files below the limit", "main/a.bin=3000 main/b.bin=3000", "{}", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree(R"({"max_container_bytes": 4096})");
    std::istringstream files(c.files);
    for (std::string item; files >> item;) {
      const size_t equals = item.find('=');
      // "main/a.bin=3000" becomes a file of 3000 letters x.
      WriteFile(tree.content / item.substr(0, equals), std::string(std::stoul(item.substr(equals + 1)), 'x'));
    }
    WriteFile(tree.content / "content.json", R"({"archives": )" + c.archives + "}");
    const std::string error = tree.Refusal();
    if (c.error.empty()) {
      EXPECT_EQ(error, "built");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_NE(error.find("4096"), std::string::npos) << error;
      EXPECT_FALSE(fs::exists(tree.server));
    }
  }

  // The file list is a container too.
  Tree many(R"({"max_container_bytes": 1000})");
  // Twelve files of one byte keep each archive small while their lines push the list over 1000
  // bytes.
  for (int i = 0; i < 12; ++i) WriteFile(many.content / ("main/d/" + std::to_string(i) + ".txt"), "x");
  const std::string error = many.Refusal();
  // rfind() from position 0 matches only at the start, so the error must begin with the list's
  // name.
  EXPECT_EQ(error.rfind("file.txt: ", 0), 0u) << error;
}

}  // namespace
