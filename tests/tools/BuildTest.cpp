/*
 * Builds small content trees and checks the results with the readers the client uses, the server
 * verifier and the engine's asset loader. Most tests follow one path: Content() writes a tree,
 * Options() describes a build, BuildContent() fills a server folder and perhaps a package, and
 * ServerList() reads the list back. Later tests change the content, damage the output or break the
 * input and check what is rewritten, reported or refused. The last two go through the commands,
 * where settings and signing keys are made as files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "ContentBuilder.h"
#include "ScriptPacker.h"
#include "ServerVerifier.h"
#include "bundles/AssetBundleMgr.h"
#include "bundles/AssetBundleUtility.h"
#include "engine/TemplateAsset.h"
#include "engine/TextAsset.h"
#include "common/DESEncrypt.h"
#include "manifest/FileList.h"
#include "manifest/InfoFile.h"
#include "manifest/LocalFile.h"
#include "manifest/ManifestSignature.h"
#include "manifest/ModuleDependencyTable.h"
#include "manifest/OwnedModulesFile.h"
#include "manifest/VersionFile.h"
#include "support/TestEngine.h"
#include "RunCommand.h"
#include "TestKey.h"
#include "update/LzmaHelper.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

using tools_test::kKey;

std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// A PNG of 2 x 1 pixels.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06"
    "\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0f\x49\x44\x41\x54\x78\xda\x63\x60\x60\x68\xf8\xff\x1f\x88\x01"
    "\x0d\xff\x03\xfe\xe0\x51\x81\xed\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    72);

// A content tree of three modules: main and map travel in the package, pvp only on the server.
void Content(const fs::path& c) {
  // Eight content files make seven archives, because the two pictures share one. The counts in the
  // tests below rest on this, so a file added here changes them.
  WriteFile(c / "main/lua/main.lua", "return 'main'");
  // The capital letter is on purpose: the archive's name is lower-cased, while the script is still
  // asked for as "Util".
  WriteFile(c / "main/lua/Util.lua", "return 'util'");
  WriteFile(c / "main/atlas/terrain.png", kPng);
  WriteFile(c / "main/atlas/water.png", kPng);
  WriteFile(c / "main/layout/panel.template.json", R"({"name": "panel"})");
  WriteFile(c / "main/data/units.txt", "scout,3\n");
  // The length is given because the text begins with a zero byte, which would otherwise end it at
  // once.
  WriteFile(c / "map/tiles.bytes", std::string("\0\1\2", 3));
  WriteFile(c / "pvp/lua/pvp.lua", "return 'pvp'");
  // Lists only map for the package, and main travels with it all the same. The archive entry
  // renames water.png to "sea" and depends on the panel, so loading it has to load another archive
  // first.
  WriteFile(c / "content.json", R"({
    "modules": {"pvp": ["main", "map"]},
    "package": ["map"],
    "archives": {"main/atlas/terrain": {"assets": ["main/atlas/terrain.png", {"file": "main/atlas/water.png", "name": "sea"}],
                                        "dependencies": ["main/layout/panel"]}},
    "info": [["status", "2"]]
  })");
}

// An empty package path builds the server folder alone.
pack::BuildOptions Options(const fs::path& content, const fs::path& package, const fs::path& server, uint32_t version) {
  pack::BuildOptions o;
  o.source = content;
  o.package = package;
  o.server = server;
  o.version = version;
  o.platform = "Android";
  o.key = kKey;
  o.preset = 1;
  return o;
}

std::vector<FileListEntry> ServerList(const fs::path& server) {
  return FileList::Parse(Text(LzmaHelper::UnzipBuffer(LocalFile::Read((server / "file.txt").string()))), "file.txt");
}

TEST(OutpostPackBuild, ThePackageAndTheServerFolderReadBackThroughTheClientsReaders) {
  TempDir dir;
  Content(dir.path() / "content");
  const fs::path package = dir.path() / "package";
  const fs::path server = dir.path() / "server";
  // Both outputs come from one build into new folders, so all files count as changed.
  const pack::BuildSummary s = pack::BuildContent(Options(dir.path() / "content", package, server, 57));
  EXPECT_EQ(s.files, 10u) << "8 content files in 7 archives, the manifest, its companion and the dependency table";
  EXPECT_EQ(s.changed, s.files);

  // The server: every line's file is there, as its length and both digests say.
  const std::vector<FileListEntry> list = ServerList(server);
  // Ten lines and the ten paths looked up below leave no room for an entry nobody expected.
  ASSERT_EQ(list.size(), s.files);
  std::map<std::string, FileListEntry> byPath;
  for (const auto& e : list) byPath.emplace(e.path, e);
  for (const char* path : {"Android/Android", "Android/Android.manifest", "Android/module_dependency.vbn",
                           "Android/main/lua/main.vbn", "Android/main/lua/util.vbn", "Android/main/atlas/terrain.vbn",
                           "Android/main/layout/panel.vbn", "Android/main/data/units.vbn", "Android/map/tiles.vbn",
                           "Android/pvp/lua/pvp.vbn"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(byPath.contains(path));
    const FileListEntry& e = byPath.at(path);
    const std::vector<uint8_t> served = LocalFile::Read((server / path).string());
    // Length and served digest describe the compressed container as it is downloaded; the content
    // digest describes what it unpacks to.
    EXPECT_EQ(static_cast<int32_t>(served.size()), e.length);
    EXPECT_EQ(AssetBundleUtility::GetMd5ByBuffer(served), e.servedDigest);
    EXPECT_EQ(pack::ContentDigestOf(e.path, LzmaHelper::UnzipBuffer(served)), e.contentDigest);
  }
  EXPECT_EQ(byPath.at("Android/pvp/lua/pvp.vbn").module, "pvp");
  EXPECT_EQ(byPath.at("Android/Android").module, "") << "the manifest belongs to every installation";
  const auto info = InfoFile::Parse(ReadFile(server / "info.txt"), "info.txt");
  // The line from content.json comes first, and the build adds its version after it.
  ASSERT_EQ(info.size(), 2u);
  EXPECT_EQ(info[0].key + "=" + info[0].value, "status=2");
  EXPECT_EQ(info[1].key + "=" + info[1].value, "version=57");
  EXPECT_EQ(ModuleDependencyTable::Parse(ReadFile(server / "module_dependency.txt"), "deps"),
            (std::vector<ModuleDependencyTable::Entry>{{"pvp", {"main", "map"}}}));
  EXPECT_TRUE(pack::VerifyServer(server).problems.empty());

  // The package: the lines of the modules it carries, exactly as the server lists them, and
  // their files unpacked.
  const auto packageList = FileList::Parse(ReadFile(package / "File/file.txt"), "file.txt");
  // Nine of the ten entries, since pvp has a single archive.
  EXPECT_EQ(packageList.size(), s.files - 1) << "all but pvp's";
  for (const auto& e : packageList) {
    SCOPED_TRACE(e.path);
    // Whole lines are compared, so a client that holds the package sees no difference from a
    // server of the same build.
    EXPECT_EQ(e.line, byPath.at(e.path).line);
    EXPECT_EQ(pack::ContentDigestOf(e.path, LocalFile::Read((package / "File" / e.path).string())), e.contentDigest);
  }
  EXPECT_FALSE(fs::exists(package / "File/Android/pvp"));
  EXPECT_EQ(VersionFile::Parse(ReadFile(package / "version.txt"), "version.txt"), 57u);
  // Only map is named, although main's files are in the package too.
  EXPECT_EQ(OwnedModulesFile::Parse(ReadFile(package / "owned_modules.txt")), std::vector<std::string>{"map"});
  EXPECT_EQ(ReadFile(package / "bundle_version.txt").rfind("57-", 0), 0u);
  // The initial pack unpacks to the same file folder.
  std::ifstream pack(package / "init.7z", std::ios::binary);
  const fs::path unpacked = dir.path() / "unpacked";
  // One more than the list's entries, because the pack also carries file.txt itself.
  EXPECT_EQ(LzmaHelper::UnzipMemory(pack, unpacked.string()).written, packageList.size() + 1);
  for (const auto& e : packageList) EXPECT_EQ(ReadFile(unpacked / "File" / e.path), ReadFile(package / "File" / e.path));
  EXPECT_EQ(ReadFile(unpacked / "File/file.txt"), ReadFile(package / "File/file.txt"));

  // The client's loader opens what the tool wrote.
  testing_support::TestEngine e;
  // Set before the loader is used, since the paths built above carry the Android folder.
  e->application().SetPlatform(engine::RuntimePlatform::Android);
  fs::copy(package, e.packageDir(), fs::copy_options::recursive);
  fs::create_directories(e.dataDir() / "File/Android");
  // The manifest goes into the data area as well, as it would lie after an installation; its
  // folder has to exist before the copy.
  fs::copy(package / "File/Android/Android", e.dataDir() / "File/Android/Android");
  // The loader needs the key the build used, and the dependency information has to be read before
  // DependenciesOf() is asked.
  DESEncrypt::Init(kKey);
  AssetBundleMgr::InitDependenceInfo();
  EXPECT_EQ(*AssetBundleMgr::DependenciesOf("main/atlas/terrain.vbn"), std::vector<std::string>{"main/layout/panel.vbn"});
  // Found by the name from content.json, not by the file name water.png.
  EXPECT_NE(AssetBundleMgr::GetAsset("atlas/terrain", "sea", "main"), nullptr);
  // Nobody asked for the panel yet: loading the terrain archive brought it in as a dependency.
  EXPECT_TRUE(AssetBundleMgr::loaded().contains("main/layout/panel.vbn"));
  auto* panel = dynamic_cast<engine::TemplateAsset*>(AssetBundleMgr::GetAsset("layout/panel", std::nullopt, "main"));
  ASSERT_NE(panel, nullptr);
  // The blank after the colon is gone, so the template was written anew as compact JSON and not
  // copied.
  EXPECT_EQ(panel->text(), R"({"name":"panel"})");
  auto* util = dynamic_cast<engine::TextAsset*>(AssetBundleMgr::GetLuaAsset("main/lua/Util"));
  ASSERT_NE(util, nullptr) << "a script under its lower-cased file";
  EXPECT_EQ(util->name(), "main/lua/Util");
  auto* tiles = dynamic_cast<engine::TextAsset*>(AssetBundleMgr::GetAsset("tiles", std::nullopt, "map"));
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->text(), std::string("\0\1\2", 3));
  AssetBundleMgr::LoadModuleDependencyInfo();
  EXPECT_EQ(AssetBundleMgr::ModuleDependencies("pvp"), (std::vector<std::string>{"main", "map"}));
}

// Four builds in a row: a first one, one after an edit, one after a removal, and one into a new
// folder that starts from the earlier output.
TEST(OutpostPackBuild, ASecondBuildRewritesOnlyWhatChanged) {
  TempDir dir;
  const fs::path content = dir.path() / "content";
  Content(content);
  const fs::path server = dir.path() / "server";
  pack::BuildContent(Options(content, dir.path() / "package", server, 1));
  const auto before = ServerList(server);
  // Every file looks old, so a rewrite shows.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const auto& entry : fs::recursive_directory_iterator(server)) {
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), old);
  }
  WriteFile(content / "main/data/units.txt", "scout,3\nknight,1\n");
  // Same folders and a higher version, so the build can compare its results with what the first
  // one left.
  const pack::BuildSummary s = pack::BuildContent(Options(content, dir.path() / "package", server, 2));
  EXPECT_EQ(s.changed, 1u);
  EXPECT_EQ(s.written, 1u);
  std::set<std::string> rewritten;
  for (const auto& entry : fs::recursive_directory_iterator(server)) {
    if (entry.is_regular_file() && fs::last_write_time(entry.path()) != old) {
      rewritten.insert(entry.path().lexically_relative(server).generic_string());
    }
  }
  // The exact set shows both sides: the edited archive and the two lists that must follow it are
  // rewritten, while the manifest and the dependency tables keep their old times. info.txt changes
  // because the version goes from 1 to 2.
  EXPECT_EQ(rewritten, (std::set<std::string>{"Android/main/data/units.vbn", "file.txt", "info.txt"}));
  const auto after = ServerList(server);
  ASSERT_EQ(after.size(), before.size());
  // Comparing by index also checks that the order of the list stays the same between builds.
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(after[i].path);
    if (after[i].path == "Android/main/data/units.vbn") {
      EXPECT_NE(after[i].line, before[i].line);
    } else {
      EXPECT_EQ(after[i].line, before[i].line);
    }
  }
  EXPECT_TRUE(pack::VerifyServer(server).problems.empty());

  // A file gone from the content is gone from the server folder too.
  fs::remove(content / "main/lua/Util.lua");
  pack::BuildContent(Options(content, dir.path() / "package", server, 3));
  EXPECT_FALSE(fs::exists(server / "Android/main/lua/util.vbn"));
  // One line fewer, for the archive of the removed script.
  EXPECT_EQ(ServerList(server).size(), after.size() - 1);

  // Into a new folder, the earlier build's containers are taken over unchanged.
  auto fresh = Options(content, {}, dir.path() / "server2", 3);
  // Points at the other server folder, since the new one has nothing to compare with. An unchanged
  // count of 0 and equal bytes below, in spite of another preset, show that the containers were
  // copied.
  fresh.previous = server;
  fresh.preset = 9;  // would give other bytes if anything were compressed again
  EXPECT_EQ(pack::BuildContent(fresh).changed, 0u);
  for (const char* list : {"file.txt", "info.txt", "module_dependency.txt"}) {
    EXPECT_EQ(ReadFile(dir.path() / "server2" / list).empty(), false);
  }
  const auto copied = ServerList(dir.path() / "server2");
  const auto original = ServerList(server);
  ASSERT_EQ(copied.size(), original.size());
  for (size_t i = 0; i < copied.size(); ++i) {
    EXPECT_EQ(copied[i].line, original[i].line);
    EXPECT_EQ(ReadFile(dir.path() / "server2" / copied[i].path), ReadFile(server / copied[i].path));
  }
}

// Harms a good server folder in one way at a time and expects one fitting problem, then puts the
// files back for the next case.
TEST(OutpostPackBuild, VerifyFindsWhatAClientWouldRefuse) {
  TempDir dir;
  Content(dir.path() / "content");
  const fs::path server = dir.path() / "server";
  pack::BuildContent(Options(dir.path() / "content", {}, server, 1));
  // Kept in memory as the good copy, both to derive the harmed versions from and to restore the
  // file.
  const std::string tiles = ReadFile(server / "Android/map/tiles.vbn");
  const struct {
    std::string name;
    std::function<void()> harm;
    std::string problem;
  } cases[] = {
      {"a changed byte", [&] { std::string t = tiles; t[t.size() - 1] ^= 1; WriteFile(server / "Android/map/tiles.vbn", t); },
       "Android/map/tiles.vbn: its MD5"},
      {"a longer file", [&] { WriteFile(server / "Android/map/tiles.vbn", tiles + "x"); }, "bytes, the list says"},
      {"a missing file", [&] { fs::remove(server / "Android/map/tiles.vbn"); }, "cannot read"},
      {"no version", [&] { WriteFile(server / "info.txt", "status$1\n"); }, "info.txt has no \"version\" line"},
      {"a broken table", [&] { WriteFile(server / "module_dependency.txt", "pvp\n"); }, "module_dependency.txt: line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string info = ReadFile(server / "info.txt");
    const std::string deps = ReadFile(server / "module_dependency.txt");
    c.harm();
    const auto report = pack::VerifyServer(server);
    // Exactly one, even for the longer file, whose length and MD5 are both wrong: a file is
    // reported once.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find(c.problem), std::string::npos) << report.problems[0];
    // All three files are written back whichever was harmed, so no case depends on the one before
    // it.
    WriteFile(server / "Android/map/tiles.vbn", tiles);
    WriteFile(server / "info.txt", info);
    WriteFile(server / "module_dependency.txt", deps);
  }
  // Comes last because it is not undone. Plain text is no compressed list, and without the list
  // nothing else can be checked.
  WriteFile(server / "file.txt", "plain");
  EXPECT_NE(pack::VerifyServer(server).problems.at(0).find("file.txt"), std::string::npos);
}

TEST(OutpostPackBuild, ContentThatCannotBeBuiltIsNamed) {
  // Each case is a whole content tree, from path to text, and a piece of the error it must cause.
  // In the raw strings a sequence such as \x0A is four visible characters: the message spells
  // control characters out, so a name with a line break still gives one readable line.
  const struct {
    std::string name;
    std::map<std::string, std::string> files;
    std::string error;
  } cases[] = {
      {"a file outside a module", {{"loose.txt", "x"}}, "every file belongs in a module folder"},
      {"an unknown module", {{"main/a.txt", "x"}, {"content.json", R"({"package": ["pvp"]})"}},
       "\"package\" names the module \"pvp\", which has no folder"},
      {"one archive name twice", {{"main/a.txt", "x"}, {"main/a.png", "y"}}, "the archive main/a.vbn exists already"},
      {"one file for two names", {{"main/A.txt", "x"}, {"main/a.bin", "y"}}, "would be one file main/a.vbn"},
      {"an unknown dependency",
       {{"main/a.txt", "x"}, {"content.json", R"({"archives": {"main/g": {"assets": ["main/a.txt"], "dependencies": ["main/none"]}}})"}},
       "depends on main/none.vbn, which is not built"},
      {"an unknown kind",
       {{"main/a.txt", "x"}, {"content.json", R"({"archives": {"main/g": {"assets": [{"file": "main/a.txt", "kind": "sound"}]}}})"}},
       "unknown kind \"sound\""},
      {"a file in two archives",
       {{"main/a.txt", "x"},
        {"content.json", R"({"archives": {"main/g": {"assets": ["main/a.txt"]}, "main/h": {"assets": ["main/a.txt"]}}})"}},
       "main/a.txt is in another archive already"},
      {"not JSON", {{"main/a.txt", "x"}, {"content.json", "{"}}, "content.json: not a JSON object"},
      // Names the file list cannot carry: it splits lines at "|" and line breaks and trims fields.
      {"a bar in a name", {{"main/data/a|b.txt", "x"}},
       R"(the content file "main/data/a|b.txt" is refused: the name "a|b.txt" cannot travel in a file list: it holds "|")"},
      {"a line feed in a name", {{"main/data/a\nb.txt", "x"}},
       R"(the content file "main/data/a\x0Ab.txt" is refused: the name "a\x0Ab.txt" cannot travel in a file list: it holds a line break)"},
      {"a carriage return in a name", {{"main/data/a\rb.txt", "x"}}, R"(the name "a\x0Db.txt" cannot travel)"},
      {"a module folder with a leading blank", {{"main/a.txt", "x"}, {" pvp/x/y.txt", "y"}},
       R"(the content file " pvp/x/y.txt" is refused: the name " pvp" cannot travel in a file list: it begins or ends with white space)"},
      {"a folder with a trailing blank", {{"main/data /a.txt", "x"}}, R"(the name "data " cannot travel)"},
      {"a file with a trailing tab", {{"main/a.txt\t", "x"}}, R"(the name "a.txt\x09" cannot travel)"},
      {"an archive named with a bar",
       {{"main/a.txt", "x"}, {"content.json", R"({"archives": {"main/a|b": {"assets": ["main/a.txt"]}}})"}},
       R"(content.json: the archive "main/a|b.vbn" is refused: the name "a|b.vbn" cannot travel)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The path is joined below "content", so "loose.txt" lands beside the module folders and
    // belongs to none of them.
    for (const auto& [path, text] : c.files) WriteFile(dir.path() / "content" / path, text);
    try {
      pack::BuildContent(Options(dir.path() / "content", {}, dir.path() / "server", 1));
      // Reached only when nothing was thrown; it records the failure and the loop goes on with the
      // next case.
      ADD_FAILURE() << "built";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    // The refusal has to come before the first write, so a bad tree cannot leave half a server
    // folder.
    EXPECT_FALSE(fs::exists(dir.path() / "server")) << "nothing written";
  }
}

// Runs the commands as a user would, with no settings file given: the first build makes one in the
// package folder, and the second has to keep its key, or scripts packed earlier could no longer be
// read with it.
TEST(OutpostPackBuild, TheCommandsKeepTheSettingsAndReportOneLine) {
  TempDir dir;
  Content(dir.path() / "content");
  const auto run = tools_test::RunCommand;
  const std::string package = (dir.path() / "package").string();
  const std::string server = (dir.path() / "server").string();
  testing::internal::CaptureStdout();
  // With the platform "none" the archives lie directly in the server folder, and the manifest is
  // called "manifest" instead of taking the platform's name.
  EXPECT_EQ(run("build", {"--source", (dir.path() / "content").string(), "--version", "4", "--package", package,
                          "--server", server, "--platform", "none", "--jobs", "2"}),
            0);
  EXPECT_EQ(run("verify", {"--server", server}), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("built 10 files, "), std::string::npos) << out;
  EXPECT_NE(out.find("10 changed, 10 written; server " + server + "; package " + package), std::string::npos) << out;
  EXPECT_NE(out.find("verified 10 files"), std::string::npos) << out;
  const auto key = pack::KeyOf(dir.path() / "package/settings.json");
  EXPECT_TRUE(fs::exists(dir.path() / "server/main/lua/main.vbn")) << "no platform folder";
  EXPECT_TRUE(fs::exists(dir.path() / "server/manifest"));
  testing::internal::CaptureStdout();
  run("build", {"--source", (dir.path() / "content").string(), "--version", "5", "--package", package});
  testing::internal::GetCapturedStdout();
  // The second build has a higher version and the same package folder, so only the settings found
  // there can give the same key.
  EXPECT_EQ(pack::KeyOf(dir.path() / "package/settings.json"), key) << "made once, then kept";
  EXPECT_THROW(run("build", {"--source", (dir.path() / "content").string(), "--server", server}), std::runtime_error)
      << "no version";
  // A version that is not a number is refused in the same way as a missing one.
  EXPECT_THROW(run("build", {"--source", (dir.path() / "content").string(), "--version", "x", "--package", package}),
               std::runtime_error);
  EXPECT_THROW(run("build", {"--source", (dir.path() / "content").string(), "--version", "1", "--server", server}),
               std::runtime_error)
      << "a server folder alone needs --settings";
}

// Follows a signing key from keygen through a signed build to the verifier, which is given the
// right key, a foreign key and no key in turn.
TEST(OutpostPackBuild, SignedBuildsVerifyWithTheKeyAndNotWithAnother) {
  TempDir dir;
  Content(dir.path() / "content");
  const auto run = tools_test::RunCommand;
  const std::string key = (dir.path() / "update.key").string();
  testing::internal::CaptureStdout();
  ASSERT_EQ(run("keygen", {"--out", key}), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("\"update_public_key\": \""), std::string::npos);
  // A second keygen to the same path must fail, since a replaced key could not sign for clients
  // that hold the old public half.
  EXPECT_THROW(run("keygen", {"--out", key}), std::runtime_error) << "never replaced by accident";
  // Other users of the machine must not be able to read the private key.
  EXPECT_EQ(fs::status(key).permissions() & fs::perms::others_read, fs::perms::none);
  const fs::path server = dir.path() / "server";
  auto o = Options(dir.path() / "content", {}, server, 1);
  o.signingKeyPem = LocalFile::ReadText(key);
  pack::BuildContent(o);
  // Only the first 64 characters are the key in the form the verifier takes; whatever follows in
  // the file is cut off.
  const std::string pub = ReadFile(key + ".pub").substr(0, 64);
  EXPECT_TRUE(pack::VerifyServer(server, 0, pub).problems.empty());
  const auto other = ManifestSignature::Generate();
  // The folder itself is unchanged since the check above, so these problems come from the foreign
  // key alone.
  EXPECT_EQ(pack::VerifyServer(server, 0, other.publicHex).problems.size(), 3u);
  // The list stays intact, so with the right key the absent signature is the one problem left to
  // report.
  fs::remove(server / "file.txt.sig");
  const auto report = pack::VerifyServer(server, 0, pub);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0], "file.txt.sig: missing");
  EXPECT_TRUE(pack::VerifyServer(server).problems.empty()) << "without a key signatures are not looked at";
}

}  // namespace
