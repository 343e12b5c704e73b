/*
 * Checks how the manifest readers split, trim and refuse text, down to the exact words of each
 * refusal, and that what the writers produce reads back. The table-driven reader tests run a
 * parser inside ErrorOf and compare the ManifestError message it gives, with an empty string
 * standing for text that was read. Refused rows therefore fix the file name, line number, field
 * and quoted value a message carries, and changing any wording breaks them. SafePath and
 * ManifestSignature are tested directly, the first for the path and name rules whose wording also
 * turns up in the list and table errors.
 */
#include <gtest/gtest.h>

#include "manifest/FileList.h"
#include "manifest/InfoFile.h"
#include "manifest/ManifestError.h"
#include "manifest/ManifestSignature.h"
#include "manifest/ManifestText.h"
#include "manifest/ModuleDependencyTable.h"
#include "manifest/OwnedModulesFile.h"
#include "manifest/SafePath.h"
#include "manifest/VersionFile.h"

namespace {

// The message of the ManifestError the reader throws, or "" when it reads the text.
template <class Read>
std::string ErrorOf(Read read) {
  // Only ManifestError is turned into text. Another exception type passes through and fails the
  // test, so a reader that throws the wrong type can't look like a match.
  try {
    read();
  } catch (const ManifestError& e) {
    return e.what();
  }
  return "";
}

// Two well-formed digests that differ (the second is the first reversed), so that a reader mixing
// up the content digest and the served digest is noticed, and a repeat happens only where a test
// wants one.
const std::string kD1 = "0123456789abcdef0123456789abcdef";
const std::string kD2 = "fedcba9876543210fedcba9876543210";

// "\r\n" is one break, and a lone "\r" or "\n" is one too. A break closes the line before it: "\n"
// is one empty line while "" is no line at all, and "a\n\nb\r\n\r\n" gives "a", "", "b" and "".
TEST(ManifestText, LinesEndWithAnyBreakAndAFinalBreakAddsNoLine) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
      {"\n", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    // Numbers start at 1 and empty lines take one as well, which is what lets the readers name the
    // line as an editor would show it.
    size_t number = 1;
    for (const auto& line : ManifestText::Lines(c.text)) {
      EXPECT_EQ(line.number, number++);
      got.emplace_back(line.text);
    }
    EXPECT_EQ(got, c.lines);
  }
}

TEST(VersionFile, ReadsTrimmedDecimalsAndNamesTheFileOtherwise) {
  const struct {
    std::string text;
    uint32_t version;
    std::string error;
  } cases[] = {
      {"1203\n", 1203, ""},
      {"  57 \r\n", 57, ""},
      {"4294967295", 4294967295u, ""},
      {"0", 0, ""},
      {"", 0, "version.txt: line 1: version: \"\" is not an unsigned 32-bit decimal number"},
      {"4294967296", 0, "version.txt: line 1: version: \"4294967296\" is not an unsigned 32-bit decimal number"},
      {"\n\n12a", 0, "version.txt: line 3: version: \"12a\" is not an unsigned 32-bit decimal number"},
      {"-1", 0, "version.txt: line 1: version: \"-1\" is not an unsigned 32-bit decimal number"},
      {"+1", 0, "version.txt: line 1: version: \"+1\" is not an unsigned 32-bit decimal number"},
      {"1 2", 0, "version.txt: line 1: version: \"1 2\" is not an unsigned 32-bit decimal number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The inner comparison runs only when Parse returns. In the refused rows it is never reached,
    // so their version of 0 is just a filler.
    EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(VersionFile::Parse(c.text, "version.txt"), c.version); }), c.error);
  }
  // The writer adds no line break, and the largest value survives a round trip.
  EXPECT_EQ(VersionFile::Write(1203), "1203");
  EXPECT_EQ(VersionFile::Parse(VersionFile::Write(4294967295u), "v"), 4294967295u);
}

TEST(FileList, ReadsTrimmedFieldsAndKeepsEachLineAsRead) {
  // Four lines with three breaks: one ending in "\r\n", one empty, one with blanks around its
  // separators and two fields too many, and a last one without a break, whose module is empty and
  // whose length is negative.
  const std::string text = "main|" + kD1 + "|Android/main/a.vbn|512|" + kD2 + "\r\n" +
                           "\n"
                           " pvp | " + kD2 + " | Android/pvp/b.vbn | 7 | " + kD1 + " |extra|fields\n" +
                           "|" + "00000000000000000000000000000000" + "|shared.txt|-3|x";
  const auto entries = FileList::Parse(text, "file.txt");
  // An ASSERT, because the lines below index the entries and must not run on a shorter list.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].module, "main");
  EXPECT_EQ(entries[0].contentDigest, kD1);
  EXPECT_EQ(entries[0].path, "Android/main/a.vbn");
  EXPECT_EQ(entries[0].length, 512);
  EXPECT_EQ(entries[0].servedDigest, kD2);
  EXPECT_EQ(entries[0].lineNumber, 1u);
  EXPECT_EQ(entries[1].module, "pvp") << "blanks around separators";
  EXPECT_EQ(entries[1].path, "Android/pvp/b.vbn");
  EXPECT_EQ(entries[1].length, 7);
  EXPECT_EQ(entries[1].servedDigest, kD1);
  // The kept line holds everything but its break: the outer blanks and the fields past the fifth,
  // which the parsed fields leave out.
  EXPECT_EQ(entries[1].line, " pvp | " + kD2 + " | Android/pvp/b.vbn | 7 | " + kD1 + " |extra|fields");
  EXPECT_EQ(entries[1].lineNumber, 3u);
  EXPECT_EQ(entries[2].module, "") << "an empty module belongs to every installation";
  EXPECT_EQ(entries[2].length, -3);
  // Write puts out the kept lines, not the parsed fields, so blanks and extra fields survive. Each
  // line gets "\n", also the one that ended in "\r\n" and the last one, which had no break.
  EXPECT_EQ(FileList::Write(entries), entries[0].line + "\n" + entries[1].line + "\n" + entries[2].line + "\n");
  EXPECT_EQ(FileList::Parse(FileList::Write(entries), "again").size(), 3u);
  // Format is the way to build a line from fields: module, content digest, path, length, served
  // digest, with no blanks and no break.
  EXPECT_EQ(FileListEntry::Format("m", kD1, "a/b", 12, kD2), "m|" + kD1 + "|a/b|12|" + kD2);
}

TEST(FileList, RefusesMalformedListsNamingFileLineAndField) {
  const std::string ok = "m|" + kD1 + "|a.vbn|1|" + kD2 + "\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {ok + "m|" + kD2 + "|b.vbn|1", "file.txt: line 2: served digest: missing (the line has 4 of 5 fields)"},
      {ok + "just text", "file.txt: line 2: content digest: missing (the line has 1 of 5 fields)"},
      {ok + "m|" + kD2 + "|b.vbn|12x|d", "file.txt: line 2: length: \"12x\" is not a signed 32-bit decimal number"},
      {ok + "m|" + kD2 + "|b.vbn||d", "file.txt: line 2: length: \"\" is not a signed 32-bit decimal number"},
      {ok + "m|" + kD2 + "|b.vbn|2147483648|d",
       "file.txt: line 2: length: \"2147483648\" is not a signed 32-bit decimal number"},
      {ok + "n|" + kD2 + "| a.vbn |1|d", "file.txt: line 2: path: \"a.vbn\" is listed already on line 1"},
      {ok + "m|" + kD1 + "|b.vbn|1|d", "file.txt: line 2: content digest: \"" + kD1 + "\" is listed already on line 1"},
      {ok + "m|" + kD2 + "|../b.vbn|1|d", "file.txt: line 2: path: \"../b.vbn\" is refused: it leaves its folder (\"..\")"},
      {ok + "m|" + kD2 + "|/etc/passwd|1|d", "file.txt: line 2: path: \"/etc/passwd\" is refused: it is absolute"},
      {ok + "m|" + kD2 + "||1|d", "file.txt: line 2: path: \"\" is refused: it is empty"},
      {ok + "m|" + kD2 + "|a\\..\\..\\b|1|d", "file.txt: line 2: path: \"a\\\\..\\\\..\\\\b\" is refused: it leaves its folder (\"..\")"},
      {ok + "m|" + kD2 + std::string("|a\0b|1|d", 8), "file.txt: line 2: path: \"a\\x00b\" is refused: it holds a NUL character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(ErrorOf([&] { FileList::Parse(c.text, "file.txt"); }), c.error);
  }
  // A repeated digest counts only among the lines the filter accepts (the owned modules).
  const std::string shared = ok + "other|" + kD1 + "|b.vbn|1|" + kD2 + "\n";
  // Here the second line repeats only the content digest; its path is new. With "other" filtered
  // out the repeat is allowed, and with every module accepted the same text is refused.
  EXPECT_EQ(ErrorOf([&] { FileList::Parse(shared, "file.txt", [](const std::string& m) { return m != "other"; }); }), "");
  EXPECT_NE(ErrorOf([&] { FileList::Parse(shared, "file.txt", [](const std::string&) { return true; }); }), "");
}

// The key ends at the first dollar and the value at the second; the rest of the line is dropped.
// Both are trimmed, blank lines are skipped but counted, and "|" is an ordinary character in a
// value. A key with nothing after its dollar has an empty value, but a line without any dollar is
// refused.
TEST(InfoFile, SplitsAtTheFirstTwoDollarsAndKeepsTheOrder) {
  const auto props = InfoFile::Parse("status$1\r\n\n version $ 57 \nnotice$a$b$c\nbundle$60|http://x/a.apk\nempty$", "info.txt");
  ASSERT_EQ(props.size(), 5u);
  EXPECT_EQ(props[0].key, "status");
  EXPECT_EQ(props[0].value, "1");
  EXPECT_EQ(props[1].key, "version");
  EXPECT_EQ(props[1].value, "57");
  EXPECT_EQ(props[1].lineNumber, 3u);
  EXPECT_EQ(props[2].key, "notice");
  EXPECT_EQ(props[2].value, "a") << "the text between the two separators only";
  EXPECT_EQ(props[3].value, "60|http://x/a.apk");
  EXPECT_EQ(props[4].value, "");
  EXPECT_EQ(ErrorOf([] { InfoFile::Parse("status$1\nversion 57\n", "info.txt"); }),
            "info.txt: line 2: key: \"version 57\" has no \"$\" after its key");
  // Only the number of properties is compared, because the text after a second dollar is not kept
  // and can't come back.
  EXPECT_EQ(InfoFile::Parse(InfoFile::Write(props), "again").size(), 5u);
  // The line number plays no part in writing, so properties built by hand can leave it 0.
  EXPECT_EQ(InfoFile::Write({{"status", "0", 0}, {"version", "3", 0}}), "status$0\nversion$3\n");
}

// Blanks at the two ends of the dependency list do go: " main|map " gives "main" and "map". Those
// beside an inner "|" stay, so "a | b" gives "a " and " b".
TEST(ModuleDependencyTable, ModulesAreTrimmedAndTheirDependenciesAreNot) {
  const auto table = ModuleDependencyTable::Parse("pvp : main|map \r\n\nranked:map:ignored\nodd:a | b\n", "deps");
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].first, "pvp");
  EXPECT_EQ(table[0].second, (std::vector<std::string>{"main", "map"}));
  EXPECT_EQ(table[1].second, (std::vector<std::string>{"map"})) << "up to a second colon";
  EXPECT_EQ(table[2].second, (std::vector<std::string>{"a ", " b"})) << "blanks around | stay in the names";
  EXPECT_EQ(ErrorOf([] { ModuleDependencyTable::Parse("pvp:main\nmap\n", "module_dependency.txt"); }),
            "module_dependency.txt: line 2: module: \"map\" has no \":\" after its module");
  // Modules are compared after trimming, so " pvp " is a second line for "pvp".
  EXPECT_EQ(ErrorOf([] { ModuleDependencyTable::Parse("pvp:main\n pvp :map\n", "module_dependency.txt"); }),
            "module_dependency.txt: line 2: module: \"pvp\" has a line already (line 1)");
  const std::vector<ModuleDependencyTable::Entry> written = {{"pvp", {"main", "map"}}, {"ranked", {"map"}}};
  EXPECT_EQ(ModuleDependencyTable::Write(written), "pvp:main|map\nranked:map\n");
  EXPECT_EQ(ModuleDependencyTable::Parse(ModuleDependencyTable::Write(written), "again"), written);
}

// Both sides of the colon must be single names, so "a/b" is refused although it would pass as a
// path. A dependency's message also names the module it belongs to. "pvp:main|" has an empty name
// after its bar and is refused, whereas "pvp:" has no list at all and reads. The NUL case needs
// the s suffix, without which the string would end at the NUL.
TEST(ModuleDependencyTable, NamesThatCouldLeaveTheArchiveFoldersMakeItMalformed) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::string error;  // "" when the table reads
  } cases[] = {
      {"evil:../../..|/etc\n", R"(deps: line 1: dependency: "../../.." of "evil" is refused: it leaves its folder (".."))"},
      {"pvp:main\n../..:main\n", R"(deps: line 2: module: "../.." is refused: it leaves its folder (".."))"},
      {"/etc:main\n", R"(deps: line 1: module: "/etc" is refused: it is absolute)"},
      {"pvp:main|a/../../b\n", R"(deps: line 1: dependency: "a/../../b" of "pvp" is refused: it leaves its folder (".."))"},
      {"pvp:a/b\n", R"(deps: line 1: dependency: "a/b" of "pvp" is refused: it is not a single name)"},
      {" :main\n", R"(deps: line 1: module: "" is refused: it is empty)"},
      {"pvp:main|\n", R"(deps: line 1: dependency: "" of "pvp" is refused: it is empty)"},
      {"pvp:.\n", R"(deps: line 1: dependency: "." of "pvp" is refused: it names its own folder)"},
      {"pvp:ma\0in\n"s, R"(deps: line 1: dependency: "ma\x00in" of "pvp" is refused: it holds a NUL character)"},
      {"pvp:\nranked: \n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf([&] { ModuleDependencyTable::Parse(c.text, "deps"); }), c.error);
  }
  const auto empty = ModuleDependencyTable::Parse("pvp:\nranked: \n", "deps");
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_TRUE(empty[0].second.empty()) << "an empty list is no dependencies, not one without a name";
  EXPECT_TRUE(empty[1].second.empty());
  // A module without dependencies has to keep its line when written, or it would vanish on the
  // next read.
  const std::vector<ModuleDependencyTable::Entry> none = {{"pvp", {}}};
  EXPECT_EQ(ModuleDependencyTable::Parse(ModuleDependencyTable::Write(none), "again"), none);
}

// Unlike the other readers, this one keeps a blank line, as a module with an empty name. Empty
// text still gives no modules.
TEST(OwnedModulesFile, EveryLineIsAModuleAndMainIsNeverWritten) {
  EXPECT_EQ(OwnedModulesFile::Parse("pvp\r\n\r\nmap\n"), (std::vector<std::string>{"pvp", "", "map"}));
  EXPECT_EQ(OwnedModulesFile::Parse(""), std::vector<std::string>{});
  // The second argument names the module to leave out; the others keep their order, one to a line.
  EXPECT_EQ(OwnedModulesFile::Write({"main", "pvp", "map"}, "main"), "pvp\nmap\n");
  EXPECT_EQ(OwnedModulesFile::Write({"main"}, "main"), "");
}

// A backslash separates like a slash, so "a\\..\\b" is refused on every platform. Only a whole
// ".." segment counts: the dots in "a..b/..c" are harmless. "." passes as a path but not as a
// name.
TEST(SafePath, OnlyPathsThatStayInsideTheirFolderPass) {
  const struct {
    std::string path;
    const char* problem;      // of the path, or null when safe
    const char* nameProblem;  // of the same text as one name
  } cases[] = {
      {"Android/main/a.vbn", nullptr, "it is not a single name"},
      {"pvp", nullptr, nullptr},
      {"a..b/..c", nullptr, "it is not a single name"},
      {".", nullptr, "it names its own folder"},
      {"", "it is empty", "it is empty"},
      {"..", "it leaves its folder (\"..\")", "it leaves its folder (\"..\")"},
      {"a/../../b", "it leaves its folder (\"..\")", nullptr},
      {"a\\..\\b", "it leaves its folder (\"..\")", nullptr},
      {"/etc/passwd", "it is absolute", nullptr},
      {"\\\\server\\share", "it is absolute", nullptr},
      {"C:/Windows", "it names a drive", nullptr},
      {"a/", "it names a folder", nullptr},
      {std::string("a\0b", 3), "it holds a NUL character", nullptr},
  };
  for (const auto& c : cases) {
    // Quoted because one of the paths holds a NUL, which Quote shows as an escape.
    SCOPED_TRACE(ManifestText::Quote(c.path));
    EXPECT_EQ(SafePath::Problem(c.path).value_or(""), c.problem ? c.problem : "");
    // Text refused as a path must be refused as a name for the same reason, so nameProblem is
    // consulted only in rows whose path passes.
    const char* name = c.problem ? c.problem : c.nameProblem;
    EXPECT_EQ(SafePath::NameProblem(c.path).value_or(""), name ? name : "");
  }
  try {
    SafePath::CheckName("..", "the module");
    // Reached only if CheckName accepts the name, which would otherwise let the test pass without
    // checking anything.
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the module \"..\" is refused: it leaves its folder (\"..\")");
  }
}

TEST(ManifestSignature, OnlyTheKeysSignatureOfTheSameTextVerifies) {
  const auto key = ManifestSignature::Generate();
  const auto other = ManifestSignature::Generate();
  EXPECT_TRUE(ManifestSignature::IsPublicKey(key.publicHex));
  const std::string text = "status$0\nversion$58\n";
  const std::string sig = ManifestSignature::Sign(key.privatePem, text);
  // Sign ends its text with a line break, and Verify accepts that and further white space around
  // it, so a signature can be used just as it was written to a file.
  EXPECT_EQ(sig.size(), 129u) << "128 hex digits and a line break";
  EXPECT_TRUE(ManifestSignature::Verify(key.publicHex, text, sig));
  EXPECT_TRUE(ManifestSignature::Verify(key.publicHex, text, "  " + sig + "\r\n")) << "white space around it";
  // White space is forgiven around the signature but not in the signed text: one added blank makes
  // it fail.
  EXPECT_FALSE(ManifestSignature::Verify(key.publicHex, text + " ", sig));
  EXPECT_FALSE(ManifestSignature::Verify(other.publicHex, text, sig));
  std::string flipped = sig;
  // Swaps one hex digit for a different one, so the signature keeps its length and form and only
  // its value is wrong.
  flipped[5] = flipped[5] == '0' ? '1' : '0';
  EXPECT_FALSE(ManifestSignature::Verify(key.publicHex, text, flipped));
  // An empty signature or a malformed key makes Verify answer false, not throw. Signing with an
  // unreadable private key does throw, as the last line checks.
  EXPECT_FALSE(ManifestSignature::Verify(key.publicHex, text, ""));
  EXPECT_FALSE(ManifestSignature::Verify("not a key", text, sig));
  EXPECT_FALSE(ManifestSignature::IsPublicKey(key.publicHex.substr(2)));
  EXPECT_THROW(ManifestSignature::Sign("not a pem", text), std::runtime_error);
}

}  // namespace
