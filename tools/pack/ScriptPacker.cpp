/*
 * Packs a folder of Lua scripts into scrambled single-script archives, and reads the values
 * packing needs from the command's platform option and a settings file. PlatformFolder gives the
 * folder name and KeyOf the key that PackScripts takes as arguments; ContainerLimitOf reads the
 * size limit from the same kind of file.
 */
#include "ScriptPacker.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Progress.h"
#include "common/DESEncrypt.h"
#include "common/Settings.h"
#include "engine/Archive.h"
#include "update/DownloadSettings.h"

#include <nlohmann/json.hpp>

namespace pack {

namespace {
// Binary mode keeps line endings as they are, so the packed text equals the file byte for byte.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

std::string PlatformFolder(const std::string& option) {
  static const char* known[] = {"Android", "iOS", "Windows", "OSX", "WebGL"};
  for (const char* k : known) {
    if (option == k) return option;
  }
  // An empty result means no platform level: the archives then go directly into "File".
  if (option.empty() || option == "none" || option == "Linux") return "";
  throw std::runtime_error("unknown platform \"" + option + "\" (Android, iOS, Windows, OSX, WebGL or none)");
}

// Errors from parsing get the settings file's path in front, so the user knows which file to mend.
std::array<uint8_t, 16> KeyOf(const std::filesystem::path& settingsFile) {
  try {
    return Settings::Parse(ReadText(settingsFile)).scramblerKey();
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(settingsFile.string() + ": " + e.what());
  }
}

uint64_t ContainerLimitOf(const std::filesystem::path& settingsFile) {
  try {
    const Settings settings = Settings::Parse(ReadText(settingsFile));
    const nlohmann::json& download = settings.Section(DownloadSettings::kSection);
    // Without a download section the built-in default holds, the same one BuildOptions starts
    // with.
    return download.is_null() ? DownloadSettings::kDefaultMaxContainerBytes
                              : DownloadSettings::FromJson(download).max_container_bytes;
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(settingsFile.string() + ": " + e.what());
  }
}

// Each script is read, archived, scrambled and written before the next, so a failure leaves the
// earlier archives on disk. Returns the number of scripts, 0 for a folder without one.
size_t PackScripts(const std::filesystem::path& source, const std::filesystem::path& package, const std::string& platform,
                   const std::array<uint8_t, 16>& key) {
  if (!std::filesystem::is_directory(source)) throw std::runtime_error("no folder " + source.string());
  std::vector<std::filesystem::path> scripts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
    if (entry.is_regular_file() && entry.path().extension() == ".lua") scripts.push_back(entry.path());
  }
  // Directory iteration has no set order; sorting makes the run and its progress the same each
  // time.
  std::sort(scripts.begin(), scripts.end());
  const std::filesystem::path out = package / "File" / platform;
  Progress progress(scripts.size(), "scripts");
  for (const auto& file : scripts) {
    std::filesystem::path relative = std::filesystem::relative(file, source);
    relative.replace_extension();
    // The asset keeps its case while the file is lower-cased: "UI/Main.lua" becomes the asset
    // "UI/Main" in "ui/main.vbn".
    const std::string name = relative.generic_string();
    engine::ArchiveWriter writer;
    writer.AddText(name, ReadText(file));
    std::vector<uint8_t> bytes = writer.Finish();
    // Changes the finished archive in place, so it must come after Finish and before the write.
    DESEncrypt::Apply(bytes.data(), bytes.size(), key);
    const std::filesystem::path target = out / Lower(name + ".vbn");
    std::filesystem::create_directories(target.parent_path());
    std::ofstream f(target, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open fails the write as well, so this one test covers both.
    if (!f) throw std::runtime_error("cannot write " + target.string());
    progress.Step(name);
  }
  return scripts.size();
}

}  // namespace pack
