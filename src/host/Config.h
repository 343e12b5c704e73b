#pragma once
#include <map>
#include <optional>
#include <string>

// The scripts' persistent settings: key=value lines of {data}/config.txt, kept in memory for
// the running engine and read or written only when the scripts ask. Main thread only.
//
// Load and Save throw std::runtime_error (a malformed file, a file system failure);
// SetValue throws std::invalid_argument for a pair that the file could not hold.
class Config {
 public:
  // Replaces the table with the file's pairs; no file leaves it empty. On a line without
  // "=" or a repeated key it stops there, keeping the pairs read before.
  static void Load();
  // Writes the table through a temporary file renamed over config.txt, so the file is
  // either the old one or the new one, never a part.
  static void Save();

  static std::optional<std::string> GetValue(const std::string& key);
  // A key may not hold "=" or a line break, a value no line break.
  static void SetValue(const std::string& key, const std::string& value);
  static void RemoveKey(const std::string& key);

  static std::string FilePath();  // {data}/config.txt

 private:
  // The line order carries no meaning; a sorted table keeps the file stable between saves.
  static std::map<std::string, std::string>& kv();
};
