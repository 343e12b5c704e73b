/*
 * Builds small versioned games, runs the outpost program on them as a child process and checks
 * what its data area holds afterwards. A test writes a content tree, packs it into a package and a
 * server folder, then starts runs that share one data area and either end by themselves or are
 * killed. The embedded Lua script drives the update inside the child, and its log is what the kill
 * points are timed by. The final comparison works from the server's own list, so a data area is
 * judged by content and not by what the run reported.
 */
#include "UpdateGame.h"

#include <csignal>
#include <fstream>
#include <thread>

#include "ContentBuilder.h"
#include "ScriptPacker.h"
#include "SettingsTemplate.h"
#include "manifest/FileList.h"
#include "manifest/InfoFile.h"
#include "manifest/LocalFile.h"
#include "manifest/VersionFile.h"
#include "update/LzmaHelper.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace e2e {

namespace {

// The content module is dropped from package.loaded before it is required again, since Lua would
// otherwise return the table cached at start and log the old version. The added module is required
// only after EVENT_UPDATE_END, but both end and error quit the program.
const char* kMain = R"lua(
local url = os.getenv("OUTPOST_UPDATE_URL")
local addModule = os.getenv("OUTPOST_ADD_MODULE")
function __require(name) package.loaded[name] = nil; return require(name) end
local function log(text) engine.Log("game: " .. text) end
function start()
  AssetBundleMgr.LoadOwnedModules()  -- the modules the player owns, as the last run left them
  log("start " .. require("main/lua/content").version)
  FileUpdateMgr.Instance:CheckUpdate(url, "")
  if addModule and addModule ~= "" then AssetBundleMgr.TryAddModule(addModule) end
end
function onevent(name, ...)
  local parts = { name }
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  log("event " .. table.concat(parts, " "))
  if name == "EVENT_UPDATE_START" then
    FileUpdateMgr.Instance:StartUpdate()
  elseif name == "EVENT_UPDATE_END" or name == "EVENT_UPDATE_ERROR" then
    package.loaded["main/lua/content"] = nil
    log("now " .. require("main/lua/content").version .. " config " .. tostring(configVersion))
    if name == "EVENT_UPDATE_END" and addModule and addModule ~= "" then
      log(addModule .. " says " .. require(addModule .. "/lua/" .. addModule))
    end
    engine.Application.Quit()
  end
end
)lua";

// The same arguments give the same bytes, so an unchanged file keeps its content from build to
// build. The header line is written whole even when it is longer than size.
std::string DataFile(int version, int i, size_t size) {
  std::string text = "file " + std::to_string(i) + " of version " + std::to_string(version) + "\n";
  uint32_t x = static_cast<uint32_t>(i * 7919 + version);
  while (text.size() < size) text += static_cast<char>('a' + (x = x * 1103515245u + 12345u) % 23);
  return text;
}

}  // namespace

// Clears the tree first, so files of an earlier version that are now removed do not linger.
void WriteGame(const fs::path& content, const GameVersion& v) {
  fs::remove_all(content);
  WriteFile(content / "main/lua/main.lua", kMain);
  WriteFile(content / "main/lua/config.lua", "_G.configVersion = " + std::to_string(v.version) + "\nreturn true\n");
  WriteFile(content / "main/lua/content.lua", "return { version = " + std::to_string(v.version) + " }\n");
  for (int i = 0; i < v.dataFiles; ++i) {
    if (v.removed.contains(i)) continue;
    // Files not in changed fall back to version 1, not to the previous version: after Version(2,
    // 40, {1, 2, 3}), Version(3, 40, {1, 2, 4}) returns f3 to its first content.
    WriteFile(content / ("main/data/f" + std::to_string(i) + ".txt"), DataFile(v.changed.contains(i) ? v.version : 1, i, v.fileSize));
  }
  if (v.pvp) WriteFile(content / "pvp/lua/pvp.lua", "return 'pvp of version " + std::to_string(v.version) + "'\n");
  WriteFile(content / "content.json", R"({"modules": {"pvp": ["main"]}, "info": [["status", "0"]]})");
}

void Build(const fs::path& content, int version, const fs::path& package, const fs::path& server,
           const fs::path& settings) {
  // Made only when absent, because the key below is read from it and successive builds must share
  // that key.
  if (!fs::exists(settings)) LocalFile::Replace(settings.string(), pack::NewSettings().dump(2));
  pack::BuildOptions o;
  o.source = content;
  o.package = package;
  o.server = server;
  o.version = static_cast<uint32_t>(version);
  o.key = pack::KeyOf(settings);
  o.preset = 1;
  pack::BuildContent(o);
  if (!package.empty()) fs::copy_file(settings, package / "settings.json", fs::copy_options::overwrite_existing);
}

// The output file lies beside the data folder, not in it, so it is not part of the area being
// compared.
GameRun::GameRun(const fs::path& package, const fs::path& data, const std::string& url, const std::string& addModule)
    : data_(data), output_(data.string() + ".out") {
  process_ = std::make_unique<testing_support::ChildProcess>(
      std::vector<std::string>{OUTPOST_PATH, "--headless", "--package", package.string(), "--data", data.string(),
                               "--frames", "100000"},
      output_, std::map<std::string, std::string>{{"OUTPOST_UPDATE_URL", url}, {"OUTPOST_ADD_MODULE", addModule}});
}

int GameRun::Finish(std::chrono::seconds limit) {
  if (auto code = process_->Wait(limit)) return *code;
  process_->Kill(SIGKILL);
  return -1;
}

// Polls every 2 ms, so the kill may land a little after the marker and the count may already be
// past the wanted one. Reaching the limit also kills the program and returns false.
bool GameRun::KillAt(const std::string& marker, int count, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Count(marker) >= count) {
      const bool running = process_->running();
      process_->Kill(SIGKILL);
      return running;
    }
    if (!process_->running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  process_->Kill(SIGKILL);
  return false;
}

void GameRun::KillAfter(std::chrono::milliseconds delay) {
  std::this_thread::sleep_for(delay);
  process_->Kill(SIGKILL);
}

std::string GameRun::Log() const { return ReadFile(data_ / "log.txt") + ReadFile(output_); }

int GameRun::Count(const std::string& marker) const {
  const std::string log = ReadFile(data_ / "log.txt");
  int n = 0;
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) ++n;
  return n;
}

std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  // A missing root sets ec and gives an empty map.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_regular_file()) files[it->path().lexically_relative(root).generic_string()] = ReadFile(it->path());
  }
  return files;
}

std::string DifferenceFromServer(const fs::path& data, const fs::path& package, const fs::path& server,
                                 const std::set<std::string>& owned) {
  const std::vector<uint8_t> list = LzmaHelper::UnzipBuffer(LocalFile::Read((server / "file.txt").string()));
  const auto entries = FileList::Parse(std::string(list.begin(), list.end()), "server file.txt");
  std::string expected;
  std::set<std::string> allowed = {"file.txt"};
  for (const auto& e : entries) {
    // Entries with no module or in main always count; others only when owned. A skipped entry is
    // also not allowed, so its file in the data area is reported below.
    if (!e.module.empty() && e.module != "main" && !owned.contains(e.module)) continue;
    expected += e.line + "\n";
    allowed.insert(e.path);
    const fs::path local = data / "File" / e.path;
    // The data area's copy wins over the package's, so a stale one is a difference even if the
    // package holds the right bytes.
    const fs::path file = fs::exists(local) ? local : package / "File" / e.path;
    const std::string bytes = ReadFile(file);
    if (pack::ContentDigestOf(e.path, std::vector<uint8_t>(bytes.begin(), bytes.end())) != e.contentDigest) {
      return e.path + " does not hold the server's content (" + file.string() + ")";
    }
  }
  std::string server_version;
  for (const auto& p : InfoFile::Parse(ReadFile(server / "info.txt"), "info.txt")) {
    if (p.key == "version") server_version = p.value;
  }
  if (ReadFile(data / "version.txt") != server_version) {
    return "version.txt holds " + ReadFile(data / "version.txt") + ", the server " + server_version;
  }
  // Compared as text, so the order of the lines matters too.
  if (ReadFile(data / "File/file.txt") != expected) return "the local list is not the server's:\n" + ReadFile(data / "File/file.txt");
  for (const auto& [path, content] : Snapshot(data / "File")) {
    if (!allowed.contains(path)) return "a file the server does not list: File/" + path;
  }
  return "";
}

}  // namespace e2e
