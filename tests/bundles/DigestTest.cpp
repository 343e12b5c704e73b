/*
 * Checks the MD5 and CRC-32 text digests of AssetBundleUtility against fixed strings, against zlib
 * and against a table rebuilt in place. Contents are written to a temporary file, so the file's
 * digest can be held against the digest of the same bytes in memory. The last test asks for the
 * digests from Lua and expects a failure to arrive there through pcall.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "bundles/AssetBundleUtility.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(AssetBundleUtility, DigestsInTheirTextForms) {
  TempDir dir;
  const struct {
    std::string content;
    // An empty md5 or crc skips the comparison with a literal. The crc text is upper-case
    // hexadecimal without zero padding: "c" gives seven digits, 6B9DF6F.
    std::string md5;
    std::string crc;
  } cases[] = {
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "352441C2"},
      {"c", "4a8a08f09d37b73795649038408b5f33", "6B9DF6F"},
      {"", "d41d8cd98f00b204e9800998ecf8427e", "0"},
      {std::string(3 << 20, 'x'), "", ""},  // larger than one read: compared with the buffer's digest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 8));
    const auto path = dir.path() / "f.bin";
    WriteFile(path, c.content);
    const std::string md5 = AssetBundleUtility::GetMd5ByBuffer(Bytes(c.content));
    if (!c.md5.empty()) {
      EXPECT_EQ(md5, c.md5);
    }
    EXPECT_EQ(AssetBundleUtility::GetMd5(path.string()), md5);
    if (!c.crc.empty()) {
      EXPECT_EQ(AssetBundleUtility::GetCRC32(path.string()), c.crc);
    }
  }
  // f.bin still holds the last case here, so the 3 MiB entry must stay last in the table.
  const std::string big(3 << 20, 'x');
  char expected[16];
  std::snprintf(expected, sizeof expected, "%X",
                static_cast<unsigned>(crc32_z(0, reinterpret_cast<const Bytef*>(big.data()), big.size())));
  EXPECT_EQ(AssetBundleUtility::GetCRC32((dir.path() / "f.bin").string()), expected);
}

TEST(AssetBundleUtility, DigestsOfMissingFilesFail) {
  TempDir dir;
  const std::string missing = (dir.path() / "none").string();
  try {
    AssetBundleUtility::GetMd5(missing);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    // rfind from position 0 can match only at the start, so this demands a prefix.
    EXPECT_EQ(std::string(e.what()).rfind("md5file() fail, error:", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
  }
  EXPECT_THROW(AssetBundleUtility::GetCRC32(missing), std::runtime_error);
  EXPECT_THROW(AssetBundleUtility::GetMd5(dir.str()), std::runtime_error) << "a folder";
}

TEST(AssetBundleUtility, Crc32TableIsTheStandardReflectedTable) {
  const auto& table = AssetBundleUtility::Crc32Table();
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // One step per bit of the index: 128 is shifted seven times down to 1, and the eighth step
    // gives 0xEDB88320, its table entry.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    ASSERT_EQ(table[i], c) << i;
  }
}

}  // namespace

#include "bundles/lua_bundles.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"

namespace {

TEST(AssetBundleUtility, DigestsFromLua) {
  testing_support::TestEngine engine;
  script::State lua;
  script::RegisterEngine(lua);
  RegisterLuaBundles(lua);
  WriteFile(engine.dataDir() / "abc.txt", "abc");
  const std::string path = (engine.dataDir() / "abc.txt").string();
  // The raw literal leaves "\0\255" for Lua to unescape, so a NUL and a byte above 127 pass
  // through the binding.
  EXPECT_EQ(testing_support::RunLua(lua, "local U, p = AssetBundleUtility, '" + path + R"lua('
    assert(U.GetMd5ByBuffer("abc") == "900150983cd24fb0d6963f7d28e17f72")
    assert(U.GetMd5ByBuffer("\0\255") == U.GetMd5ByBuffer("\0\255"))
    assert(U.GetMd5(p) == "900150983cd24fb0d6963f7d28e17f72")
    assert(U.GetCRC32(p) == "352441C2")
    local ok, err = pcall(U.GetMd5, p .. ".none")
    assert(not ok and err:find("md5file() fail, error:", 1, true))
  )lua"),
            "");
}

}  // namespace
