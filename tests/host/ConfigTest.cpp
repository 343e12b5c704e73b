/*
 * Checks a table of text pairs that is saved to and loaded from config.txt in the data area of the
 * current engine. The table is reached through static functions, not through an engine object, so
 * the tests load it again whenever they need a known start. Loading is tested with files written
 * by hand, saving by reading the raw bytes back. The failure cases look at both sides: what the
 * table holds afterwards and what is left on disk.
 */
#include "host/Config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::WriteFile;

// Each test starts from an empty table: loading from a data area without config.txt.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { Config::Load(); }
  fs::path file() const { return engine.dataDir() / "config.txt"; }

  TestEngine engine;
};

// Takes a plain function pointer, so Config::Load and Config::Save can be passed as they are. The
// marker text contains none of the expected messages, so a missing exception fails the caller's
// search and shows up in its output.
std::string ThrownBy(void (*operation)()) {
  try {
    operation();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Whether this process holds a descriptor open on path.
bool HeldOpen(const fs::path& path) {
  // The links under /proc/self/fd hold resolved absolute paths, so the path is resolved too before
  // the two are compared.
  const fs::path target = fs::weakly_canonical(path);
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    // An unreadable link yields an empty path through the error code instead of an exception, and
    // so does not match.
    std::error_code ec;
    if (fs::read_symlink(fd.path(), ec) == target) return true;
  }
  return false;
}

TEST(ConfigRestart, PairsSurviveSaveAndALaterLoad) {
  const std::pair<std::string, std::string> pairs[] = {
      {"volume", "0.8"},
      {"server", "host=10.0.0.1;port=7000"},  // "=" inside the value
      {"empty", ""},
      {"", "no key"},
      {" spaced ", " kept as is "},
      {"名字", "玩家一"},
  };
  TempDir data, package;
  engine::EngineOptions options;
  options.dataPath = data.str();
  options.packagePath = package.str();
  options.echoLog = false;
  {
    engine::Engine first(options);
    Config::Load();
    for (const auto& [key, value] : pairs) Config::SetValue(key, value);
    Config::Save();
  }
  engine::Engine second(options);
  // A changed value and an extra key must both vanish, which shows that Load replaces the table
  // and does not merge the file into it.
  Config::SetValue("volume", "stale");
  Config::SetValue("only in memory", "x");
  Config::Load();
  for (const auto& [key, value] : pairs) EXPECT_EQ(Config::GetValue(key), value) << key;
  EXPECT_EQ(Config::GetValue("only in memory"), std::nullopt);
}

TEST_F(ConfigTest, LoadSplitsEachLineAtItsFirstEquals) {
  // The literal is split after \xBF because the letter a is a hex digit and would become part of
  // the escape. The text mixes a byte order mark, CRLF, a lone CR, LF and a last line without a
  // break.
  WriteFile(file(), "\xEF\xBB\xBF" "a=b=c\r\nd=\re==\nlast=no break");
  Config::Load();
  struct Case { const char* key; std::optional<std::string> value; };
  const Case cases[] = {{"a", "b=c"}, {"d", ""}, {"e", "="}, {"last", "no break"}, {"b", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(Config::GetValue(c.key), c.value) << c.key;
}

TEST_F(ConfigTest, LoadWithoutAFileLeavesTheTableEmpty) {
  Config::SetValue("k", "v");
  Config::Load();
  EXPECT_EQ(Config::GetValue("k"), std::nullopt);
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(ConfigTest, SaveWritesOneLinePerPairAndRemovedKeysGo) {
  Config::Save();
  EXPECT_TRUE(fs::exists(file()));
  EXPECT_EQ(ReadFile(file()), "");

  Config::SetValue("b", "2");
  Config::SetValue("a", "1");
  // Setting a key again replaces its value, so a appears once in the file, and before b although b
  // was set first.
  Config::SetValue("a", "one");
  Config::Save();
  EXPECT_EQ(ReadFile(file()), "a=one\nb=2\n");

  Config::RemoveKey("a");
  Config::RemoveKey("never there");
  Config::Save();
  EXPECT_EQ(ReadFile(file()), "b=2\n");
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(ConfigTest, SaveBeforeLoadReplacesTheFile) {
  // The file appears after SetUp has loaded, so the table knows nothing of the old pair and Save
  // does not bring it over.
  WriteFile(file(), "old=1\n");
  Config::SetValue("new", "2");
  Config::Save();
  EXPECT_EQ(ReadFile(file()), "new=2\n");
}

TEST_F(ConfigTest, MalformedFileStopsAtTheBadLineAndClosesTheFile) {
  struct Case { const char* text; const char* message; std::optional<std::string> a, b; };
  const Case cases[] = {
      {"a=1\nno equals\nb=2\n", "line 2 has no \"=\"", "1", std::nullopt},
      {"a=1\n\nb=2\n", "line 2 has no \"=\"", "1", std::nullopt},
      {"a=1\r\nb=2\r\na=3\r\n", "line 3 repeats the key \"a\"", "1", "2"},
      {"x\n", "line 1 has no \"=\"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(file(), c.text);
    std::string error = ThrownBy(Config::Load);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(Config::GetValue("a"), c.a);
    EXPECT_EQ(Config::GetValue("b"), c.b);
    EXPECT_FALSE(HeldOpen(file()));
  }
}

TEST_F(ConfigTest, FailedSaveLeavesTheOldFileWhole) {
  WriteFile(file(), "kept=yes\n");
  Config::SetValue("new", "value");

  // The temporary file cannot be created.
  fs::create_directory(file().string() + ".tmp");
  EXPECT_NE(ThrownBy(Config::Save).find("Config.Save"), std::string::npos);
  EXPECT_EQ(ReadFile(file()), "kept=yes\n");
  // The blocking folder has to go, or the second half would fail at the same step and never reach
  // the rename.
  fs::remove(file().string() + ".tmp");

  // The rename over config.txt fails: config.txt is a folder that is not empty.
  fs::remove(file());
  WriteFile(file() / "inside", "x");
  EXPECT_NE(ThrownBy(Config::Save).find("Config.Save"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(ConfigTest, SetValueRefusesPairsTheFileCannotHold) {
  struct Case { std::string key, value; };
  const Case cases[] = {{"a=b", "v"}, {"a\nb", "v"}, {"a\r", "v"}, {"k", "line\nbreak"}, {"k", "cr\r"}};
  for (const Case& c : cases) {
    EXPECT_THROW(Config::SetValue(c.key, c.value), std::invalid_argument) << c.key << " " << c.value;
    // The refusal comes from SetValue itself and stores nothing, so the later Save succeeds with
    // an empty file.
    EXPECT_EQ(Config::GetValue(c.key), std::nullopt);
  }
  Config::Save();
  EXPECT_EQ(ReadFile(file()), "");
}

}  // namespace
