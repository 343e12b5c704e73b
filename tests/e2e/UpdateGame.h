#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestEngine.h"

namespace e2e {

// A small game for the update: a main script that checks for an update at start (the server
// in OUTPOST_UPDATE_URL), adds the module in OUTPOST_ADD_MODULE, starts the download when told
// there is one, logs every event and, at the end, the content and configuration it then runs
// with, and quits. Data files of `files` bytes each make the update as long as wanted.
struct GameVersion {
  int version = 1;
  int dataFiles = 8;
  size_t fileSize = 512;
  std::set<int> changed;  // data files whose content differs from version 1
  std::set<int> removed;
  bool pvp = true;        // the module pvp, which the package does not carry
};
inline GameVersion Version(int version, int dataFiles = 8, std::set<int> changed = {}, std::set<int> removed = {}) {
  GameVersion v;
  v.version = version;
  v.dataFiles = dataFiles;
  v.changed = std::move(changed);
  v.removed = std::move(removed);
  return v;
}
void WriteGame(const std::filesystem::path& content, const GameVersion& v);

// outpost-pack build of the tree into a package folder (none when empty) and a server folder;
// the settings file is made once and kept, and copied into the package.
void Build(const std::filesystem::path& content, int version, const std::filesystem::path& package,
           const std::filesystem::path& server, const std::filesystem::path& settings);

// One run of outpost on the package and data area against the server.
class GameRun {
 public:
  GameRun(const std::filesystem::path& package, const std::filesystem::path& data, const std::string& url,
          const std::string& addModule = "");
  // Waits for the program to end on its own; its exit code, or -1 (it was still running and is killed).
  int Finish(std::chrono::seconds limit = std::chrono::seconds(120));
  // Kills it with SIGKILL once its log holds `marker` `count` times (at once when it has ended).
  // False when the program ended before.
  bool KillAt(const std::string& marker, int count, std::chrono::seconds limit = std::chrono::seconds(120));
  void KillAfter(std::chrono::milliseconds delay);
  std::string Log() const;
  int Count(const std::string& marker) const;

 private:
  std::filesystem::path data_;
  std::filesystem::path output_;
  std::unique_ptr<testing_support::ChildProcess> process_;
};

// What a data area must hold once it is in step with the server folder for the owned modules:
// the server's version, its list lines of those modules, every such file (the data area's copy,
// else the package's) with its content digest, and no other file below File/. "" when it does.
std::string DifferenceFromServer(const std::filesystem::path& data, const std::filesystem::path& package,
                                 const std::filesystem::path& server, const std::set<std::string>& owned);

// Every file below a folder with its content, for "nothing else was touched".
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root);

}  // namespace e2e
