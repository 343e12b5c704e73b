/*
 * Keeps the settings in a sorted table that belongs to the current engine and moves it to and from
 * a text file of key=value lines. GetValue, SetValue and RemoveKey touch only the table, so a
 * change lasts beyond the run only after Save. SetValue refuses pairs that Load would split
 * differently, which keeps saved files readable. File failures are turned into one message form
 * that names the operation and the path.
 */
#include "host/Config.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/Engine.h"

namespace {

// A type of its own, so that the engine's subsystems can find the table by type.
struct ConfigTable {
  std::map<std::string, std::string> kv;
};

std::runtime_error FileError(std::string_view operation, const std::string& path, std::error_code error) {
  return std::runtime_error(fmt::format("Config.{}: {}: {}", operation, path, error.message()));
}

std::error_code LastError() { return {errno, std::generic_category()}; }

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("Load", path, LastError());
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw FileError("Load", path, LastError());
  return text;
}

// Data reaches the disk before the rename makes it the settings file, so even a power loss
// leaves a whole file behind.
void WriteAndSync(const std::string& path, const std::string& text) {
  // Closes the file when an error leaves the function; the success path closes it by hand.
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw FileError("Save", path, LastError());
  // Order matters: fflush passes the stdio buffer to the system, and fsync can force to disk only
  // what the system already has. The first failing step ends the chain, and its errno is read
  // before the file is closed.
  if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0 ||
      ::fsync(::fileno(file.get())) != 0)
    throw FileError("Save", path, LastError());
  // Closing can still report a write error, so the result is checked. release comes first so that
  // Closer does not close the file again.
  if (std::fclose(file.release()) != 0) throw FileError("Save", path, LastError());
}

}  // namespace

std::map<std::string, std::string>& Config::kv() { return engine::Engine::Current().subsystems().Get<ConfigTable>().kv; }

std::string Config::FilePath() {
  return engine::Engine::Current().paths().persistentDataPath() + "/config.txt";
}

void Config::Load() {
  kv().clear();
  const std::string path = FilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // exists also returns false when the check itself fails; only a true absence counts as an
    // empty table.
    if (ec) throw FileError("Load", path, ec);
    return;
  }
  // The whole file is read and closed before a line is looked at: a bad line cannot keep
  // it open.
  std::string text = ReadWholeFile(path);
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // an editor's byte-order mark
  // A final line break leaves rest empty and adds no line, but a blank line in between has no "="
  // and is refused.
  for (int number = 1; !rest.empty(); ++number) {
    // Accepts LF, CR and CRLF endings. In "a=1\r\nb=2" the break is at 3 and five characters are
    // removed, so a CRLF counts as one line end.
    size_t lineEnd = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, lineEnd);
    if (lineEnd == rest.npos)
      rest = {};
    else
      rest.remove_prefix(lineEnd + (rest.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1));
    // The first "=" separates, so "a=b=c" gives the key "a" and the value "b=c". Spaces are kept
    // as they are.
    size_t equals = line.find('=');
    if (equals == line.npos)
      throw std::runtime_error(fmt::format("Config.Load: config.txt line {} has no \"=\": \"{}\"", number, line));
    // emplace leaves an existing key alone, so the first value stays when a repeat is reported.
    auto [it, added] = kv().emplace(line.substr(0, equals), line.substr(equals + 1));
    if (!added)
      throw std::runtime_error(
          fmt::format("Config.Load: config.txt line {} repeats the key \"{}\"", number, it->first));
  }
}

void Config::Save() {
  std::string text;
  for (const auto& [key, value] : kv()) {
    text += key;
    text += '=';
    text += value;
    text += '\n';
  }
  const std::string path = FilePath();
  // The temporary file sits in the same folder, so the rename stays within one file system.
  const std::string temporary = path + ".tmp";
  std::error_code ec;
  try {
    WriteAndSync(temporary, text);
    std::filesystem::rename(temporary, path);
  } catch (const std::filesystem::filesystem_error& e) {
    // The ec overload does not throw, so a failed clean-up cannot replace the error being
    // reported.
    std::filesystem::remove(temporary, ec);
    throw FileError("Save", path, e.code());
  } catch (...) {
    std::filesystem::remove(temporary, ec);
    throw;
  }
}

std::optional<std::string> Config::GetValue(const std::string& key) {
  auto it = kv().find(key);
  if (it == kv().end()) return std::nullopt;
  return it->second;
}

void Config::SetValue(const std::string& key, const std::string& value) {
  // Either would come back from the file as something else, or stop it from loading.
  if (key.find_first_of("=\r\n") != key.npos)
    throw std::invalid_argument(fmt::format("Config.SetValue: the key \"{}\" holds \"=\" or a line break", key));
  if (value.find_first_of("\r\n") != value.npos)
    throw std::invalid_argument(fmt::format("Config.SetValue: the value of \"{}\" holds a line break", key));
  kv().insert_or_assign(key, value);
}

void Config::RemoveKey(const std::string& key) { kv().erase(key); }
