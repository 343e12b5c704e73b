#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The development mode's source of scripts (outpost --scripts DIR): a script is the plain
// file of its module name below the folder, "main/lua/main" in DIR/main/lua/main.lua, found as
// the archives find theirs (a ".vbn" ending is the same script, letters in any case). It
// remembers each file it has read, so that a watching host can tell which changed.
class ScriptFolder {
 public:
  // A loaded script's file that changed since it was read (or went away).
  struct Change {
    std::string module;
    std::filesystem::path file;
    bool gone = false;
  };

  ScriptFolder(std::filesystem::path root, bool watch);

  const std::filesystem::path& root() const { return root_; }
  // Whether the host reloads changed scripts (--watch).
  bool watching() const { return watch_; }

  // The source of a script for require; throws, naming the file it looked for, when there
  // is none. A module name that would leave the folder is refused.
  std::string Load(const std::string& module);
  // The file a module name stands for, or empty when there is none.
  std::filesystem::path FileOf(const std::string& module) const;
  // The scripts read so far whose files have changed since (each change reported once).
  std::vector<Change> TakeChanges();
  // The source of a loaded script's file as it is now (for a reload).
  static std::string Read(const std::filesystem::path& file);

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool exists = false;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::filesystem::path& file);
  struct Loaded {
    std::filesystem::path file;
    Stamp stamp;
    size_t digest = 0;  // of the text read
  };
  std::filesystem::path root_;
  bool watch_;
  std::map<std::string, Loaded> loaded_;  // by module name as required
};
