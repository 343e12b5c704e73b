/*
 * The tests build containers and initial packs in memory, damage them at known offsets, and
 * compare the decoded bytes or the exact error text. A container is 5 property bytes, an 8-byte
 * little-endian size and the compressed stream. A pack has the 5 property bytes once, then for
 * each entry a size, a one-byte name length, the name and a stream. The offsets used below, such
 * as 5 + i for a size byte, follow from these layouts. Decoding failures are expected as
 * std::runtime_error, and a change to a message's wording breaks the tests that quote it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/DESEncrypt.h"
#include "support/TestEngine.h"
#include "update/LzmaFixtures.h"
#include "update/LzmaHelper.h"

using namespace lzma_fixtures;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// Turns the outcome of a decode into a string: the error's message, or "" when decoding succeeded.
// Exceptions of other types are not caught and fail the calling test. The decoded bytes are
// dropped, so callers that care about the content decode a second time.
std::string ErrorOf(const std::vector<uint8_t>& input, uint64_t max = DownloadSettings::kDefaultMaxContainerBytes) {
  try {
    LzmaHelper::UnzipBuffer(input, false, max);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// What Python's lzma module writes for FORMAT_ALONE: an unknown size and an end marker.
std::vector<uint8_t> PythonAlone(const TempDir& dir, const std::string& content) {
  const fs::path in = dir.path() / "plain.bin";
  const fs::path out = dir.path() / "python.lzma";
  WriteFile(in, content);
  const std::string command = "python3 -c \"import lzma,sys; d=open(sys.argv[1],'rb').read(); "
                              "open(sys.argv[2],'wb').write(lzma.compress(d, format=lzma.FORMAT_ALONE))\" " +
                              in.string() + " " + out.string();
  // An empty result means the command failed, for instance because python3 is not installed.
  // Callers assert on that first, since patching or decoding an empty vector would be meaningless.
  if (std::system(command.c_str()) != 0) return {};
  return Bytes(ReadFile(out));
}

TEST(LzmaHelper, ShortInputsFailWithTheirOwnMessages) {
  const struct {
    size_t size;
    std::string error;
  } cases[] = {{0, "input .lzma is too short"}, {4, "input .lzma is too short"}, {5, "Can't Read 1"},
               {10, "Can't Read 1"}, {12, "Can't Read 1"}};
  const std::vector<uint8_t> container = LzmaHelper::ZipBuffer(Bytes("some content"));
  // Sizes 0 and 4 end inside the 5 property bytes. Sizes 5, 10 and 12 have the properties but not
  // all 8 size bytes; a header is complete only at 13.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(ErrorOf({container.begin(), container.begin() + static_cast<long>(c.size)}), c.error);
  }
}

TEST(LzmaHelper, DecodesOurContainersAndPythonsWithOrWithoutEndMarker) {
  TempDir dir;
  for (size_t size : {size_t{0}, size_t{1}, size_t{13}, size_t{70000}, size_t{300000}}) {
    SCOPED_TRACE(size);
    const std::string content = Sample(size, static_cast<uint32_t>(size));
    const std::vector<uint8_t> ours = LzmaHelper::ZipBuffer(Bytes(content));
    uint64_t announced = 0;
    // Reads the size from its most significant byte, at offset 12, down to offset 5. For 70000,
    // which is 0x11170, the bytes from offset 5 are 0x70, 0x11, 0x01 and then zeros.
    for (int i = 7; i >= 0; --i) announced = (announced << 8) | ours[5 + static_cast<size_t>(i)];
    EXPECT_EQ(announced, size) << "our container states its size";
    EXPECT_EQ(Text(LzmaHelper::UnzipBuffer(ours)), content);

    std::vector<uint8_t> python = PythonAlone(dir, content);
    ASSERT_FALSE(python.empty());
    EXPECT_EQ(Text(LzmaHelper::UnzipBuffer(python)), content) << "unknown size, end marker";
    // Replaces the unknown size with the real one but leaves the end marker in the stream, so the
    // decoder meets a marker after it already has all the stated bytes and must accept it.
    for (size_t i = 0; i < 8; ++i) python[5 + i] = static_cast<uint8_t>(uint64_t{size} >> (8 * i));
    EXPECT_EQ(Text(LzmaHelper::UnzipBuffer(python)), content) << "known size and an end marker";
  }
}

TEST(LzmaHelper, EveryTruncationFailsAndNoCorruptionCrashes) {
  const std::string content = Sample(3000);
  const std::vector<uint8_t> container = LzmaHelper::ZipBuffer(Bytes(content));
  // The last cut removes a single byte, so even a stream that is almost whole must be reported and
  // not returned as a result.
  for (size_t n = 0; n < container.size(); ++n) {
    EXPECT_NE(ErrorOf({container.begin(), container.begin() + static_cast<long>(n)}), "") << "cut at " << n;
  }
  size_t detected = 0;
  for (size_t i = 0; i < container.size(); ++i) {
    std::vector<uint8_t> bad = container;
    // XOR with a non-zero value changes the byte whatever it was, so no round tests the intact
    // container by accident.
    bad[i] ^= 0x41;
    // LZMA carries no checksum: some changes decode to other bytes, none may crash.
    try {
      // The changed byte may sit in the size field. The limit of 1 MiB turns a huge announced size
      // into an error before it can cost memory.
      LzmaHelper::UnzipBuffer(bad, false, 1 << 20);
    } catch (const std::runtime_error&) {
      ++detected;
    }
  }
  // Only a loose lower bound is possible, because a change that decodes to other bytes goes
  // unnoticed.
  EXPECT_GT(detected, container.size() / 2);
}

TEST(LzmaHelper, RefusesContentAboveTheLimitAndTakesEverythingUpToIt) {
  std::vector<uint8_t> container = LzmaHelper::ZipBuffer(Bytes(Sample(5000)));
  // An announced size no allocator could serve: refused without trying.
  for (size_t i = 0; i < 8; ++i) container[5 + i] = i == 7 ? 0x40 : 0;
  // The loop puts 0x40 into the most significant size byte and clears the rest, which gives 0x40
  // << 56, or 2^62. The limit in the message is the default one, 2^30.
  EXPECT_EQ(ErrorOf(container), "the container announces 4611686018427387904 bytes, above the limit of 1073741824 bytes");

  // Around the limit, with the size stated (ours) and with an end marker instead (Python's).
  TempDir dir;
  const uint64_t limit = 70000;
  // The limit is inclusive: 69999 and 70000 bytes pass, 70001 fails.
  for (uint64_t size : {limit - 1, limit, limit + 1}) {
    SCOPED_TRACE(size);
    const std::string content = Sample(static_cast<size_t>(size), 7);
    const bool fits = size <= limit;
    const std::vector<uint8_t> ours = LzmaHelper::ZipBuffer(Bytes(content));
    EXPECT_EQ(ErrorOf(ours, limit), fits ? "" : "the container announces 70001 bytes, above the limit of 70000 bytes");
    const std::vector<uint8_t> python = PythonAlone(dir, content);
    ASSERT_FALSE(python.empty());
    // This header states no size, so the excess shows only while decoding. That is why the message
    // says "holds" and not "announces".
    EXPECT_EQ(ErrorOf(python, limit), fits ? "" : "the container holds more than the limit of 70000 bytes");
    if (fits) {
      EXPECT_EQ(Text(LzmaHelper::UnzipBuffer(python, false, limit)), content);
    }

    std::vector<uint8_t> pack = PackProps();
    const auto entry = PackEntry("/e.bin", content);
    pack.insert(pack.end(), entry.begin(), entry.end());
    std::istringstream in(Text(pack));
    try {
      // Both ways out are checked: a return demands that the content fits, an exception that it
      // does not. Without the check after the call, an oversized entry that was accepted would
      // pass unnoticed.
      EXPECT_EQ(LzmaHelper::UnzipMemory(in, dir.str(), {}, limit).written, 1u);
      EXPECT_TRUE(fits);
      EXPECT_EQ(ReadFile(dir.path() / "e.bin"), content);
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(fits) << e.what();
    }
  }
}

TEST(LzmaHelper, UnscramblesTheDecodedBytesWhenAsked) {
  testing_support::TestEngine e;  // the key belongs to the running engine
  DESEncrypt::Key key{};
  key.fill(1);
  DESEncrypt::Init(key);
  const std::vector<uint8_t> container = LzmaHelper::ZipBuffer(Bytes("abc"));
  // Each decoded byte comes out XORed with the key byte 1: 'a' 0x61 becomes '`' 0x60, 'b' 0x62
  // becomes 'c' 0x63, and 'c' 0x63 becomes 'b' 0x62.
  EXPECT_EQ(Text(LzmaHelper::UnzipBuffer(container, true)), "`cb");
  EXPECT_EQ(Text(LzmaHelper::UnzipBuffer(container, false)), "abc");
}

TEST(LzmaHelper, UnzipToSameNameFileReplacesOnlyOnSuccess) {
  TempDir dir;
  const std::string path = (dir.path() / "f.txt").string();
  const std::vector<uint8_t> container = LzmaHelper::ZipBuffer(Bytes("decoded"));
  WriteFile(path, Text(container));
  LzmaHelper::UnzipToSameNameFile(path);
  EXPECT_EQ(ReadFile(path), "decoded");
  EXPECT_FALSE(fs::exists(path + "__zip"));

  WriteFile(path, "plain text, not a container");
  // The file is both source and target here, so a failed decode must leave its old content alone
  // and remove the temporary sibling.
  EXPECT_THROW(LzmaHelper::UnzipToSameNameFile(path), std::runtime_error);
  EXPECT_EQ(ReadFile(path), "plain text, not a container");
  EXPECT_FALSE(fs::exists(path + "__zip"));

  const std::string source = (dir.path() / "src.lzma").string();
  const std::string target = (dir.path() / "out.txt").string();
  WriteFile(source, Text(container));
  WriteFile(target, "old");
  LzmaHelper::Unzip(source, target);
  EXPECT_EQ(ReadFile(target), "decoded");
  LzmaHelper::ZipToSameNameFile(target);
  // Compressing the same content again must give the same bytes as ZipBuffer did, so this relies
  // on the compressor being deterministic and on both calls using the same settings.
  EXPECT_EQ(ReadFile(target), Text(container));
}

// One pack to build and everything unpacking it should lead to. The number of files is also the
// expected count of written entries, so two entries must not share a target path. Refused names
// are listed as stored, in pack order.
struct PackCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;  // stored name, content
  std::vector<std::pair<std::string, std::string>> files;    // expected below the target
  std::vector<std::string> refused;
};

TEST(LzmaHelper, UnpacksInitialPacksAndKeepsEveryFileInsideTheTarget) {
  // 1 + 200 + 1 + 53 makes 255, the largest length the single length byte of an entry can hold.
  const std::string longName = "/" + std::string(200, 'd') + "/" + std::string(53, 'n');
  ASSERT_EQ(longName.size(), 255u);
  const std::vector<PackCase> cases = {
      {"only the properties", {}, {}, {}},
      {"two entries", {{"/a.txt", "alpha"}, {"/sub/b.bin", Sample(100000)}}, {{"a.txt", "alpha"}, {"sub/b.bin", Sample(100000)}}, {}},
      {"backslashes", {{"\\win\\dir\\c.txt", "c"}}, {{"win/dir/c.txt", "c"}}, {}},
      {"a name of 255 characters", {{longName, "long"}}, {{longName.substr(1), "long"}}, {}},
      {"an empty entry", {{"/empty", ""}}, {{"empty", ""}}, {}},
      {"Latin-1 name", {{"/caf\xE9.txt", "x"}}, {{"caf\xC3\xA9.txt", "x"}}, {}},
      {"a name without its separator", {{"plain.txt", "p"}}, {{"plain.txt", "p"}}, {}},
      {"escapes are refused, the rest is written",
       {{"/../evil", "e"}, {"/ok.txt", "ok"}, {"/a/../../evil2", "e"}, {"\\..\\evil3", "e"}, {"//etc/evil4", "e"},
        {"/C:/evil5", "e"}, {"/", "e"}},
       {{"ok.txt", "ok"}},
       {"/../evil", "/a/../../evil2", "\\..\\evil3", "//etc/evil4", "/C:/evil5", "/"}},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    // The target is a subfolder of the temporary root, so an entry that climbs one level, such as
    // "/../evil", would land in the root, where the walk below counts it.
    const fs::path target = root.path() / "data";
    fs::create_directories(target);
    std::vector<uint8_t> pack = PackProps();
    // Entries follow each other without padding. After a refused entry the reader still has to get
    // past its stream, or "/ok.txt", which comes right after "/../evil", could not be found.
    for (const auto& [name, content] : c.entries) {
      auto entry = PackEntry(name, content);
      pack.insert(pack.end(), entry.begin(), entry.end());
    }
    std::istringstream in(Text(pack));
    std::vector<std::string> reported;
    auto report = LzmaHelper::UnzipMemory(in, target.string(), [&](const std::string& t) { reported.push_back(t); });
    EXPECT_EQ(report.written, c.files.size());
    EXPECT_EQ(report.refused, c.refused);
    EXPECT_EQ(reported.size(), c.refused.size());
    size_t found = 0;
    // Folders add 0 and regular files add 1, so folders made for the entries do not disturb the
    // count.
    for (const auto& entry : fs::recursive_directory_iterator(root.path())) found += entry.is_regular_file();
    EXPECT_EQ(found, c.files.size()) << "nothing else, inside the target or beside it";
    for (const auto& [path, content] : c.files) EXPECT_EQ(ReadFile(target / path), content) << path;
  }
}

TEST(LzmaHelper, BrokenInitialPacksFailWithAnError) {
  std::vector<uint8_t> pack = PackProps();
  auto entry = PackEntry("/a.txt", Sample(20000));
  pack.insert(pack.end(), entry.begin(), entry.end());
  TempDir dir;
  const struct {
    size_t cut;
    std::string error;
  } cases[] = {{3, "input .lzma is too short"}, {5 + 4, "Can't Read 1"},
               {5 + 8, "the initial pack ends inside an entry's name"},
               {5 + 12, "the initial pack ends inside an entry's name"},
               {pack.size() - 1, "initial pack entry \"/a.txt\": Data Error: the compressed data ends early"}};
  // The entry starts at offset 5. A cut at 9 leaves 4 of its 8 size bytes, 13 leaves the size but
  // no name length, and 17 leaves the length and 3 of the 6 name bytes. The last cut drops one
  // byte of the stream, and by then the name is known and appears in the message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cut);
    std::istringstream in(std::string(pack.begin(), pack.begin() + static_cast<long>(c.cut)));
    try {
      LzmaHelper::UnzipMemory(in, dir.str());
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // Sizes no entry may have, named in words.
  const struct {
    uint8_t top;
    std::string error;
  } sizes[] = {{0x10, "initial pack entry \"/big\": the container announces 1152921504606846977 bytes, above the limit "
                      "of 1073741824 bytes"},
               {0xFF, "initial pack entry \"/big\": its size is unknown; an entry must state it"}};
  for (const auto& c : sizes) {
    std::vector<uint8_t> huge = PackProps();
    auto big = PackEntry("/big", "x");
    if (c.top == 0xFF) std::fill(big.begin(), big.begin() + 8, uint8_t{0xFF});
    // Byte 7 is the top byte of the size. The entry "x" has size 1, so 0x10 here makes 2^60 + 1,
    // the number in the message. With 0xFF all eight bytes are set, which stands for an unknown
    // size: a container may have that, a pack entry may not.
    big[7] = c.top;
    huge.insert(huge.end(), big.begin(), big.end());
    std::istringstream in(Text(huge));
    try {
      LzmaHelper::UnzipMemory(in, dir.str());
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }

  // A refused name is reported quoted, a NUL in it shown, not printed.
  std::vector<uint8_t> nul = PackProps();
  // The explicit length 4 keeps the NUL and the 'b' after it in the stored name.
  const auto entry2 = PackEntry(std::string("/a\0b", 4), "x");
  nul.insert(nul.end(), entry2.begin(), entry2.end());
  std::istringstream in(Text(nul));
  std::vector<std::string> reported;
  LzmaHelper::UnzipMemory(in, dir.str(), [&](const std::string& t) { reported.push_back(t); });
  // A bad name does not throw; it is passed to the callback and unpacking goes on. The doubled
  // backslash means the report holds the visible characters \x00.
  EXPECT_EQ(reported, std::vector<std::string>{"initial pack entry \"/a\\x00b\": not written: it holds a NUL character"});
}

TEST(LzmaHelper, ZipFolderMakesAPackThatUnpacksToTheSameFiles) {
  TempDir source;
  WriteFile(source.path() / "version.txt", "12");
  WriteFile(source.path() / "File" / "Android" / "main" / "a.vbn", Sample(150000, 3));
  WriteFile(source.path() / "File" / "file.txt", "|d|a|1|m\n");
  TempDir out;
  // The pack is written outside the source folder, so it cannot become one of its own entries.
  const std::string pack = (out.path() / "init.7z").string();
  LzmaHelper::ZipFolder(source.str(), pack);
  std::ifstream in(pack, std::ios::binary);
  auto report = LzmaHelper::UnzipMemory(in, (out.path() / "data").string());
  EXPECT_EQ(report.written, 3u);
  EXPECT_EQ(ReadFile(out.path() / "data" / "version.txt"), "12");
  EXPECT_EQ(ReadFile(out.path() / "data" / "File" / "Android" / "main" / "a.vbn"), Sample(150000, 3));
  EXPECT_EQ(ReadFile(out.path() / "data" / "File" / "file.txt"), "|d|a|1|m\n");

  // The name alone would fit, but the stored form has a leading separator. That makes 256
  // characters, one more than the length byte can hold.
  WriteFile(source.path() / std::string(255, 'x'), "too long with its separator");
  EXPECT_THROW(LzmaHelper::ZipFolder(source.str(), pack), std::runtime_error);
}

}  // namespace
