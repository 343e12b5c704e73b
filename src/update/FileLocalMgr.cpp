/*
 * Sets up the data area from the package's files at start and brings it up to date after a newer
 * package is installed. Init compares version_origin.txt in the data area with the package's
 * version.txt and picks a first launch, an install over an older one or a normal start.
 * GetBundleVersion and GetFileInfo start separate chains of reads that go on in callbacks. All of
 * them end in Continue, which runs the handler stored by Init. The copying chain keeps its place
 * between callbacks in lines, index and fileOutPutPath.
 */
#include "update/FileLocalMgr.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "bundles/AssetBundleMgr.h"
#include "bundles/AssetBundleUtility.h"
#include "engine/Engine.h"
#include "manifest/FileList.h"
#include "manifest/LocalFile.h"
#include "manifest/ManifestError.h"
#include "manifest/ManifestText.h"
#include "manifest/OwnedModulesFile.h"
#include "manifest/SafePath.h"
#include "manifest/VersionFile.h"
#include "update/FirstLoader.h"
#include "update/IOManager.h"

namespace fs = std::filesystem;

namespace {

void Log(const std::string& text) { engine::Engine::Current().log().Info(text); }
std::string Data(const std::string& relative) {
  return engine::Engine::Current().paths().persistentDataPath() + "/" + relative;
}
// The error_code form makes a missing or unreachable path count as "no file" instead of throwing.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}
// A file missing from the package reads as "", the same as an empty one.
std::string PackageText(const std::string& relative) {
  const auto bytes = engine::Engine::Current().packageFiles().Read(relative).value_or(std::vector<uint8_t>{});
  return std::string(bytes.begin(), bytes.end());
}
void Copy(const std::string& relative) {
  AssetBundleUtility::CopyFileFromStreamingAsset(relative, Data(relative));
}
// A data-area text, "" when the file is missing.
std::string DataText(const std::string& relative) {
  auto bytes = LocalFile::TryRead(Data(relative));
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

FileLocalMgr& FileLocalMgr::Instance() { return engine::Engine::Current().subsystems().Get<FileLocalMgr>(); }

void FileLocalMgr::Continue() {
  // Called through a copy, so a handler that calls Init again can replace inited_handler without
  // destroying the function that is still running.
  std::function<void()> next = inited_handler;
  if (next) next();
}

uint32_t FileLocalMgr::ReadPackageVersion() {
  const std::string text = PackageText("version.txt");
  Log("read version finish:" + text);
  try {
    const uint32_t version = VersionFile::Parse(text, "version.txt");
    Log("i:" + std::to_string(version));
    return version;
  } catch (const ManifestError&) {
    // What the text holds, character by character, for the log of a broken package.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "é1", three
    // bytes long, logs 2.
    Log(text + "is not a number.:" + std::to_string(characters));
    for (char c : text) {
      if (c < '0' || c > '9') break;
      Log("char:" + std::to_string(c - '0'));
    }
    // Thrown on so that Init stops before it has changed the data area; the handler is not called.
    throw;
  }
}

void FileLocalMgr::Init(std::function<void()> inited_action) {
  inited_handler = std::move(inited_action);
  const std::string res_file = AssetBundleUtility::GetManifestRelativePath();
  if (!IsFile(Data("version.txt"))) {
    Log("first launch.");
    OnFirstLaunch(res_file);
  } else {
    const uint32_t package = ReadPackageVersion();
    // Stays empty both when the file is missing and when it cannot be parsed; the two cases are
    // handled alike below.
    std::optional<uint32_t> origin;
    if (IsFile(Data("version_origin.txt"))) {
      try {
        origin = VersionFile::Parse(DataText("version_origin.txt"), "version_origin.txt");
      } catch (const ManifestError& e) {
        // Every later start would fail on it: the data area is set up anew instead.
        Log(std::string(e.what()) + "; the data area is set up again");
      }
    }
    // version.txt without a usable origin version means that an earlier setup did not finish. The
    // old files go first, because OnFirstLaunch keeps a version.txt, file list or
    // owned_modules.txt that it finds. Only files directly in the root are removed; other
    // subfolders stay.
    if (!origin) {
      std::error_code ec;
      fs::remove_all(AssetBundleUtility::GetFileFolder(), ec);
      for (const auto& entry : fs::directory_iterator(engine::Engine::Current().paths().persistentDataPath(), ec)) {
        if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
      }
      Log("first launch. no version_origin.txt");
      OnFirstLaunch(res_file);
      Continue();
      return;
    }
    Log("normal launch. package_version:" + std::to_string(package) + ",origin_version:" + std::to_string(*origin));
    // With origin 5 and package 7 the data area is brought up to date. With 7 and 7, or 8 and 7,
    // it is left alone.
    if (*origin < package) OverInstall(package, res_file);
  }
  Log("游戏正式启动");
  Continue();
}

void FileLocalMgr::OnFirstLaunch(const std::string& res_file) {
  // If the start is killed after this copy but before the last step, the next one finds
  // version.txt without version_origin.txt and Init sets everything up again.
  if (!IsFile(Data("version.txt"))) Copy("version.txt");
  const std::string list = std::string(AssetBundleUtility::fileFolderName) + "/" + AssetBundleUtility::fileName;
  if (!IsFile(Data(list))) Copy(list);
  Copy(res_file);
  Copy(res_file + ".manifest");
  if (!IsFile(Data("owned_modules.txt"))) Copy("owned_modules.txt");
  // Last: the origin version marks the data area as settled.
  LocalFile::Replace(Data("version_origin.txt"), DataText("version.txt"));
}

// Init calls this when the origin version is lower than packageVersion, so packageVersion is at
// least 1 and the packageVersion - 1 written below cannot wrap around.
void FileLocalMgr::OverInstall(uint32_t packageVersion, const std::string& res_file) {
  std::error_code ec;
  const std::string root = engine::Engine::Current().paths().persistentDataPath();
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".apk") fs::remove(entry.path(), ec);
  }
  const std::string mainModule = AssetBundleMgr::GetDefaultModule();
  // Has to be read before owned_modules.txt is replaced below, or the modules the player had added
  // would be lost.
  const std::vector<std::string> old = OwnedModulesFile::Parse(DataText("owned_modules.txt"));
  // The package's modules in their order, main among them for the deletion below.
  std::vector<std::string> owned;
  for (const std::string& m : OwnedModulesFile::Parse(PackageText("owned_modules.txt"))) {
    if (std::find(owned.begin(), owned.end(), m) == owned.end()) owned.push_back(m);
  }
  if (std::find(owned.begin(), owned.end(), mainModule) == owned.end()) owned.push_back(mainModule);
  // Their downloaded archives go: the package's copies are read again.
  for (const std::string& m : owned) {
    // The name becomes part of a path given to remove_all: ".." would delete the parent folder and
    // an empty name the whole bundle folder. A refused name is logged and skipped, and the others
    // are still handled.
    if (auto problem = SafePath::NameProblem(m)) {
      Log("module folder not deleted: the module name " + ManifestText::Quote(m) + " is refused: " + *problem);
      continue;
    }
    fs::remove_all(AssetBundleUtility::GetAssetBundleFolder() + "/" + m, ec);
  }
  const std::string list = std::string(AssetBundleUtility::fileFolderName) + "/" + AssetBundleUtility::fileName;
  // So do the downloaded copies of the package's files of no module (the dependency table's
  // archive): read before the package's, they would stay stale under a list that calls them
  // current.
  try {
    for (const FileListEntry& entry : FileList::Parse(PackageText(list), "the package's file.txt")) {
      if (entry.module.empty()) fs::remove(AssetBundleUtility::GetFileFolder() + "/" + entry.path, ec);
    }
  } catch (const ManifestError& e) {
    // A package list that cannot be parsed does not stop the installation; the loose files just
    // stay.
    Log(std::string("the package's files of no module are not looked at: ") + e.what());
  }
  // Main is taken out again because Write gets it as a separate argument. Then the old modules the
  // package lacks are added: with a, b in the package and b, c in the old file, owned becomes a,
  // b, c and extra becomes c.
  owned.erase(std::remove(owned.begin(), owned.end(), mainModule), owned.end());
  std::vector<std::string> extra;
  for (const std::string& m : old) {
    if (m == mainModule || std::find(owned.begin(), owned.end(), m) != owned.end()) continue;
    owned.push_back(m);
    extra.push_back(m);
  }
  // Each file is replaced in one step, computed from what the package and the old files hold:
  // a start killed half-way through and run again reads inputs that give the same result.
  LocalFile::Replace(Data("owned_modules.txt"), OwnedModulesFile::Write(owned, mainModule));
  if (extra.empty()) {
    Copy(list);
    Log("玩家没有额外模块直接使用包里带的file文件");
  } else {
    std::string merged = PackageText(list);
    // Without this line end, the first line taken from the old list would be glued to the
    // package's last one.
    if (!merged.empty() && merged.back() != '\n' && merged.back() != '\r') merged += '\n';
    const std::string oldList = DataText(list);
    for (const ManifestText::Line& line : ManifestText::Lines(oldList)) {
      // The module is the text before the first '|'. Only lines of extra modules are carried over;
      // for the others the package's own lines count.
      const std::string_view module = line.text.substr(0, line.text.find('|'));
      if (std::find(extra.begin(), extra.end(), module) == extra.end()) continue;
      merged += line.text;
      merged += '\n';
    }
    LocalFile::Replace(Data(list), merged);
    Log("玩家有额外模块合并file文件列表");
  }
  Copy(res_file);
  Copy(res_file + ".manifest");
  // Lower than the package's, so the next check fetches and compares the list.
  LocalFile::Replace(Data("version.txt"), VersionFile::Write(packageVersion - 1));
  // Last on purpose: until this is written the origin version is still the lower one, so a start
  // killed earlier runs the whole installation again.
  LocalFile::Replace(Data("version_origin.txt"), VersionFile::Write(packageVersion));
  Log("override installation finished.");
}

void FileLocalMgr::GetBundleVersion() {
  IOManager::Instance().ReadFileFromStreamingAssetsPath(
      "bundle_version.txt", [this](const engine::WebRequest& request) { GetAppVersionFileFinish(request); });
}

void FileLocalMgr::GetAppVersionFileFinish(const engine::WebRequest& param) {
  const std::string bundle = param.text();
  // The whole text is compared, not a number, so even a different line end counts as a change. A
  // missing local copy reads as "" and differs from any text in the package.
  if (DataText("bundle_version.txt") == bundle) {
    Continue();
    return;
  }
  Log("bundle changed, unzip files");
  // Written once the pack is unpacked: a start killed while unpacking unpacks again.
  FirstLoader::Instance().Startload([this, bundle] {
    LocalFile::Replace(Data("bundle_version.txt"), bundle);
    Continue();
  });
}

void FileLocalMgr::GetFileInfo() {
  IOManager::Instance().ReadFileFromStreamingAssetsPath(
      std::string(AssetBundleUtility::fileFolderName) + "/" + AssetBundleUtility::fileName,
      [this](const engine::WebRequest& request) { GetFileInfoFinish(request); });
}

void FileLocalMgr::GetFileInfoFinish(const engine::WebRequest& param) {
  const std::string text = param.text();
  if (text.empty()) {
    Continue();
    return;
  }
  // The list's raw bytes are kept so that GetFile can write it unchanged at the end.
  fileInfoBytes = param.bytes();
  lines.clear();
  size_t start = 0;
  // Each line-end character ends a line, so "a\r\nb" gives "a", "" and "b". GetFile skips the
  // empty ones.
  for (;;) {
    const size_t end = text.find_first_of("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  index = 0;
  GetFile();
}

// Copies one file at a time: it starts a read and returns, GetFileFinish writes the result, moves
// index on and calls this again. A line that does not parse is logged and the loop goes to the
// next.
void FileLocalMgr::GetFile() {
  const auto count = static_cast<int32_t>(lines.size());
  for (;;) {
    while (index < count && lines[static_cast<size_t>(index)].empty()) ++index;
    // Empty lines count too: at index 2 of 4 lines progress is 0.5, and it reaches 1 when none are
    // left.
    progress = count == 0 ? 1.0f : static_cast<float>(index) / static_cast<float>(count);
    if (index >= count) break;
    const std::string& line = lines[static_cast<size_t>(index)];
    try {
      const FileListEntry entry = FileList::Parse(line, "the package's file.txt").at(0);
      AssetBundleMgr::DirectlyAddModule(entry.module);
      // Kept in a member for GetFileFinish. One is enough because the next read starts only after
      // this file is written.
      fileOutPutPath = AssetBundleUtility::GetFileFolder() + "/" + entry.path;
      IOManager::Instance().ReadFileFromStreamingAssetsPath(
          std::string(AssetBundleUtility::fileFolderName) + "/" + entry.path,
          [this](const engine::WebRequest& request) { GetFileFinish(request); });
      return;
    } catch (const ManifestError& e) {
      Log(std::string(e.what()) + "; the line is not copied");
      ++index;
    }
  }
  // The list is written after its files, so a run that stops half-way does not leave a new list
  // naming files not yet copied.
  IOManager::Instance().WriteFileToPersistentDataPath(
      std::string(AssetBundleUtility::fileFolderName) + "/" + AssetBundleUtility::fileName, fileInfoBytes);
  AssetBundleMgr::SaveOwnedModules();
  Continue();
}

void FileLocalMgr::GetFileFinish(const engine::WebRequest& param) {
  ++index;
  // Must come before GetFile, which sets fileOutPutPath for the next file.
  IOManager::Instance().WriteFile(fileOutPutPath, param.bytes());
  GetFile();
}

void FileLocalMgr::DeleteFileFolder() {
  const std::string folder = AssetBundleUtility::GetFileFolder();
  Log("DeleteFileFolder:" + folder);
  std::error_code ec;
  // Errors go into ec and are ignored, so a missing folder is no failure.
  fs::remove_all(folder, ec);
}
