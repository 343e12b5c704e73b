/*
 * Packs small folders and files in a temporary directory, unpacks them again and compares the
 * bytes with what went in. Return values are checked as file counts, so a skipped or doubled file
 * shows up even when the contents match. Each later step reads what an earlier one wrote, so the
 * order of the calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PackCommands.h"
#include "support/TestEngine.h"
#include "update/LzmaFixtures.h"
#include "update/LzmaHelper.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

TEST(PackCommands, ContainersAndInitialPacksRoundTripFilesAndFolders) {
  TempDir dir;
  const fs::path in = dir.path() / "in";
  WriteFile(in / "file.txt", "|d|a.vbn|5|m");
  WriteFile(in / "Android" / "main" / "a.vbn", lzma_fixtures::Sample(40000));
  // The folder tree is walked: one file at the top and one three levels down make 2.
  EXPECT_EQ(PackCommands::Lzma(in.string(), (dir.path() / "server").string()), 2u);
  EXPECT_NE(ReadFile(dir.path() / "server" / "file.txt"), "|d|a.vbn|5|m");
  EXPECT_EQ(PackCommands::Unlzma((dir.path() / "server").string(), (dir.path() / "back").string()), 2u);
  EXPECT_EQ(ReadFile(dir.path() / "back" / "Android" / "main" / "a.vbn"), lzma_fixtures::Sample(40000));

  // Given a file instead of a folder, the destination names the output file itself.
  EXPECT_EQ(PackCommands::Lzma((in / "file.txt").string(), (dir.path() / "one.lzma").string()), 1u);
  EXPECT_EQ(PackCommands::Unlzma((dir.path() / "one.lzma").string(), (dir.path() / "one.txt").string()), 1u);
  EXPECT_EQ(ReadFile(dir.path() / "one.txt"), "|d|a.vbn|5|m");

  EXPECT_EQ(PackCommands::Initpack(in.string(), (dir.path() / "init.7z").string()), 2u);
  EXPECT_EQ(PackCommands::UnpackInit((dir.path() / "init.7z").string(), (dir.path() / "data").string()), 2u);
  EXPECT_EQ(ReadFile(dir.path() / "data" / "file.txt"), "|d|a.vbn|5|m");

  // Refused in turn: a source that does not exist, a folder packed onto itself, plain text passed
  // off as a container, and an absent archive.
  EXPECT_THROW(PackCommands::Lzma((dir.path() / "none").string(), "x"), std::runtime_error);
  EXPECT_THROW(PackCommands::Lzma(in.string(), in.string()), std::runtime_error);
  EXPECT_THROW(PackCommands::Unlzma((in / "file.txt").string(), (dir.path() / "x").string()), std::runtime_error);
  EXPECT_THROW(PackCommands::UnpackInit((dir.path() / "none.7z").string(), (dir.path() / "x").string()),
               std::runtime_error);
}

TEST(PackCommands, UnlzmaDecodesInPlaceAndIntoABareFileName) {
  TempDir dir;
  const fs::path file = dir.path() / "f.lzma";
  WriteFile(file, lzma_fixtures::Text(LzmaHelper::ZipBuffer(lzma_fixtures::Bytes("decoded"))));
  EXPECT_EQ(PackCommands::Unlzma(file.string(), file.string()), 1u) << "the same file in and out";
  EXPECT_EQ(ReadFile(file), "decoded");
  EXPECT_THROW(PackCommands::Unlzma(file.string(), file.string()), std::runtime_error) << "now plain text";
  EXPECT_EQ(ReadFile(file), "decoded") << "a failed decoding loses nothing";

  WriteFile(file, lzma_fixtures::Text(LzmaHelper::ZipBuffer(lzma_fixtures::Bytes("bare"))));
  // The working directory belongs to the whole process, so it is put back before anything is
  // checked.
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  size_t written = 0;
  try {
    written = PackCommands::Unlzma("f.lzma", "out.txt");
  } catch (const std::exception& e) {
    // Recording the failure without leaving the test lets the restore below still run.
    ADD_FAILURE() << e.what();
  }
  fs::current_path(previous);
  EXPECT_EQ(written, 1u);
  EXPECT_EQ(ReadFile(dir.path() / "out.txt"), "bare");
}

}  // namespace
