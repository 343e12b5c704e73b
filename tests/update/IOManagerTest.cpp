/*
 * Each test makes its own TestEngine, fetches the IOManager singleton and works on real files
 * below the engine's data and package folders. Results are judged by what ends up on disk and by
 * the messages the engine has collected. The tests call Step() before they look at those messages,
 * so a new check on the log should do the same. Package reads answer through callbacks, so that
 * test has to step frames until the answers are in.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestEngine.h"
#include "update/IOManager.h"
#include "update/LzmaFixtures.h"

using namespace lzma_fixtures;
using testing_support::ReadFile;
using testing_support::TestEngine;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

TEST(IOManager, ReadFileGivesNullAndOneLogLineForAMissingFile) {
  TestEngine e;
  IOManager& io = IOManager::Instance();
  const std::string missing = (e.dataDir() / "none.bin").string();
  e.Step();
  // The count is taken after a Step(), so messages from the engine's start are not mistaken for
  // the one line the failed read may add.
  const size_t before = e.messages().size();
  EXPECT_FALSE(io.ReadFile(missing).has_value());
  e.Step();
  ASSERT_EQ(e.messages().size(), before + 1);
  EXPECT_NE(e.messages().back().text.find(missing), std::string::npos);

  // The length 3 is needed: the literal begins with a NUL, and without a length the string would
  // come out empty.
  WriteFile(e.dataDir() / "some.bin", std::string("\0\1\2", 3));
  EXPECT_EQ(io.ReadFileFromPersistentDataPath("some.bin"), (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_FALSE(io.ReadFile(e.dataDir().string()).has_value()) << "a folder is not a file";
}

TEST(IOManager, WriteFileDecodesContainersAndKeepsPlainFilesAsWritten) {
  TestEngine e;
  IOManager& io = IOManager::Instance();
  const struct {
    std::string name;
    std::string bytes;
    std::string stored;
    bool logged;
  } cases[] = {
      {"container", Text(LzmaHelper::ZipBuffer(Bytes("decoded content"))), "decoded content", false},
      {"plain text", "just some text", "just some text", true},
      {"too short", "abc", "abc", true},
  };
  // A container is decoded silently, while bytes that fail to decode stay as written and leave a
  // message. "abc" fails at once because it is shorter than the 5 property bytes a container
  // starts with.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = e.dataDir() / "File" / "sub" / (c.name + ".txt");
    const size_t before = e.messages().size();
    io.WriteFile(path.string(), Bytes(c.bytes));
    e.Step();
    EXPECT_EQ(ReadFile(path), c.stored);
    // The suffixed sibling must be gone whether decoding worked or failed.
    EXPECT_FALSE(fs::exists(path.string() + "__zip"));
    EXPECT_EQ(e.messages().size() > before, c.logged);
  }
  io.WriteFileToPersistentDataPath("short.txt", Bytes("abc"));
  e.Step();
  EXPECT_TRUE(e.Logged("input .lzma is too short"));
  EXPECT_EQ(ReadFile(e.dataDir() / "short.txt"), "abc");

  // The settings' limit applies to what the container announces.
  DownloadSettings small;
  // The content is 100 bytes long, so the size in the container's header is already over this
  // limit of 10.
  small.max_container_bytes = 10;
  io.SetDownloadSettings(small);
  io.WriteFileToPersistentDataPath("big.txt", LzmaHelper::ZipBuffer(Bytes(Sample(100))));
  e.Step();
  EXPECT_TRUE(e.Logged("above the limit of 10 bytes"));
}

TEST(IOManager, WriteMP3FileNumbersTheClipsOfARunFromOne) {
  TestEngine e;
  IOManager& io = IOManager::Instance();
  for (int n = 1; n <= 3; ++n) {
    const std::string path = io.WriteMP3File(Bytes("clip" + std::to_string(n)));
    const fs::path expected = e.dataDir() / "File" / "voice" / ("voice_file_" + std::to_string(n) + ".mp3");
    EXPECT_EQ(fs::path(path), expected);
    EXPECT_EQ(ReadFile(expected), "clip" + std::to_string(n));
  }
  e.Step();
  EXPECT_TRUE(e.Logged("Write File:" + (e.dataDir() / "File/voice/voice_file_1.mp3").string()));
  // The index holds the number used last. From 268435453 the next clip gets 268435454, and the one
  // after that starts again at 1, not 0.
  io.mp3_file_index = 268435453;
  EXPECT_NE(io.WriteMP3File(Bytes("a")).find("voice_file_268435454.mp3"), std::string::npos);
  EXPECT_NE(io.WriteMP3File(Bytes("b")).find("voice_file_1.mp3"), std::string::npos);
  TestEngine next;
  EXPECT_EQ(IOManager::Instance().mp3_file_index, 0) << "every run starts at 0";
}

TEST(IOManager, FolderAndFileOperations) {
  TestEngine e;
  IOManager& io = IOManager::Instance();
  const std::string folder = (e.dataDir() / "a" / "b").string();
  EXPECT_FALSE(io.IsFolderExist(folder));
  io.CreateFolder(folder);
  EXPECT_TRUE(io.IsFolderExist(folder));
  WriteFile(fs::path(folder) / "f.txt", "x");
  EXPECT_TRUE(io.IsFileExist(folder + "/f.txt"));
  EXPECT_FALSE(io.IsFileExist(folder));
  io.DeleteFile(folder + "/f.txt");
  io.DeleteFile(folder + "/f.txt");  // a missing file is no error
  EXPECT_FALSE(io.IsFileExist(folder + "/f.txt"));
  WriteFile(fs::path(folder) / "g.txt", "x");
  // The folder still holds b/g.txt, so this passes only if the deletion is recursive.
  io.DeleteFolder((e.dataDir() / "a").string());
  EXPECT_FALSE(io.IsFolderExist((e.dataDir() / "a").string()));
  EXPECT_EQ(io.GetStreamingAssetsPath(), e->paths().streamingAssetsPath());
}

TEST(IOManager, PackageReadsCallEachTheirOwnHandlerInALaterFrame) {
  TestEngine e;
  WriteFile(e.packageDir() / "version.txt", "1203\n");
  WriteFile(e.packageDir() / "File" / "file.txt", "list");
  IOManager& io = IOManager::Instance();
  // The handlers capture these by reference, so they must outlive the stepping below.
  std::string version, list, missingError;
  io.ReadFileFromStreamingAssetsPath("version.txt", [&](const engine::WebRequest& r) { version = r.text(); });
  io.ReadFileFromStreamingAssetsPath("File/file.txt", [&](const engine::WebRequest& r) { list = r.text(); });
  io.ReadFileFromStreamingAssetsPath("none.txt", [&](const engine::WebRequest& r) { missingError = r.error(); });
  EXPECT_EQ(version, "");
  // The answers may come in any order. For none.txt a non-empty error is the whole check, as
  // nothing compares its text.
  ASSERT_TRUE(e.StepUntil([&] { return !version.empty() && !list.empty() && !missingError.empty(); }));
  EXPECT_EQ(version, "1203\n");
  EXPECT_EQ(list, "list");
}

}  // namespace
