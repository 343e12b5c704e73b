// FileUpdateMgr's check: info.txt, the dependency table and the file list, the comparison with
// the local list, and the small fetches for scripts. The download run is FileUpdateDownloads.cpp.
#include "update/FileUpdateMgr.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "bundles/AssetBundleMgr.h"
#include "bundles/AssetBundleUtility.h"
#include "engine/Engine.h"
#include "engine/TracedError.h"
#include "manifest/FileList.h"
#include "manifest/InfoFile.h"
#include "manifest/LocalFile.h"
#include "manifest/ManifestError.h"
#include "manifest/ManifestSignature.h"
#include "manifest/ManifestText.h"
#include "manifest/VersionFile.h"
#include "update/HttpDownloadItem.h"
#include "update/IOManager.h"
#include "update/LzmaHelper.h"

namespace fs = std::filesystem;

namespace {

constexpr float kInfoTimeout = 3;
constexpr float kDependencyTimeout = 2;
constexpr float kListTimeout = 3;
constexpr float kLightCheckTimeout = 2;
constexpr float kReplayTimeout = 10;
constexpr float kUrlFileTimeout = 3600;

std::string DataPath(const std::string& relative) {
  return engine::Engine::Current().paths().persistentDataPath() + "/" + relative;
}
std::string RemoveBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}
// Both texts are empty after a good transfer; either one alone makes it a failure.
bool Failed(const engine::WebRequest& request, const std::string& result) {
  return !request.error().empty() || !result.empty();
}
// Every numeric property, read before any is acted on: a malformed file fails whole.
void CheckNumbers(const std::vector<InfoFile::Property>& props) {
  for (const auto& p : props) {
    // For "12|pkg" the number is "12". A bundle line without a bar names no package, so its value
    // is not checked. The view points into p.value and copies nothing.
    const std::string_view number = p.key == "bundle" ? std::string_view(p.value).substr(0, p.value.find('|')) : p.value;
    if ((p.key == "status" || p.key == "version" || (p.key == "bundle" && p.value.find('|') != std::string::npos)) &&
        !ManifestText::Unsigned32(number)) {
      throw ManifestError("info.txt", p.lineNumber, p.key, ManifestText::Quote(number) + " is not an unsigned 32-bit number");
    }
  }
}

}  // namespace

FileUpdateMgr& FileUpdateMgr::Instance() { return engine::Engine::Current().subsystems().Get<FileUpdateMgr>(); }
std::shared_ptr<FileUpdateMgr> FileUpdateMgr::SharedInstance() {
  return engine::Engine::Current().subsystems().Shared<FileUpdateMgr>();
}

void FileUpdateMgr::Log(const std::string& text) { engine::Engine::Current().log().Info(text); }
void FileUpdateMgr::LogException(const std::string& text, const std::string& trace) {
  engine::Engine::Current().log().Exception(text, trace);
}
std::string FileUpdateMgr::FilePath(const std::string& listPath) { return AssetBundleUtility::GetFileFolder() + "/" + listPath; }

std::string FileUpdateMgr::WithVersion(const std::string& url, const std::string& value) {
  auto starts = [&](const char* scheme) {
    const std::string_view s(scheme);
    if (url.size() < s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
    }
    return true;
  };
  // A query would be part of the file name on a plain path.
  return starts("http://") || starts("https://") ? url + "?v=" + value : url;
}

// Gives each moment its own URL, so a cache cannot answer with an older copy. One second after
// 1970 is 10000000 intervals, which gives 116444736010000000.
std::string FileUpdateMgr::GetUrlWithVer(const std::string& url) {
  constexpr int64_t kFrom1601 = 116444736000000000;  // 100-nanosecond intervals from 1601 to 1970
  const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  return WithVersion(url, std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100 + kFrom1601));
}

// A script handler that raises is logged here and goes no further, so it cannot stop the update
// step that sent the event.
void FileUpdateMgr::Send(const std::string& name, std::vector<engine::EventChannel::Arg> args) {
  try {
    engine::Engine::Current().events().Send(name, args);
  } catch (const engine::TracedError& e) {
    LogException("the scripts' handler of " + name + " failed: " + e.what(), e.trace());
  }
}

void FileUpdateMgr::SetUpdating(bool updating) {
  if (scriptHost_.setUpdating) scriptHost_.setUpdating(updating);
}

void FileUpdateMgr::LoadConfig() {
  if (!scriptHost_.loadConfig) return;
  try {
    scriptHost_.loadConfig();
  } catch (const std::exception& e) {
    // Only a TracedError carries a script trace; any other exception is logged with an empty one.
    // Either way the update goes on to its end event.
    const auto* traced = dynamic_cast<const engine::TracedError*>(&e);
    LogException(std::string("the configuration script failed: ") + e.what(), traced != nullptr ? traced->trace() : "");
  }
}

uint32_t FileUpdateMgr::ReadLocalVersion() const {
  try {
    return VersionFile::Parse(LocalFile::ReadText(DataPath("version.txt")), "version.txt");
  } catch (const std::exception& e) {
    // Taken as no content at all: the check then compares every file.
    Log(std::string("the local version is taken as 0: ") + e.what());
    // 0 is lower than every server version except 0 itself, so HandleInfo goes on to the file
    // list.
    return 0;
  }
}

// Writes the number HandleInfo took from info.txt. Call it only when the listed files and the list
// itself are in place: from then on a check against the same server version ends without comparing
// files.
void FileUpdateMgr::WriteLocalVersion() const {
  LocalFile::Replace(DataPath("version.txt"), VersionFile::Write(server_version));
}

// Starts a fetch that belongs to the present run. CheckUpdate and BeginRun raise run_, so an
// answer to a fetch started before that is dropped without a call to the continuation.
void FileUpdateMgr::Load(const std::string& fullUrl, float timeout, Loaded done) {
  const uint64_t run = run_;
  std::weak_ptr<bool> alive = alive_;
  WWWLoader::Instance().Startload(
      fullUrl,
      [this, run, alive, done = std::move(done)](const engine::WebRequest& request, const std::string& result) {
        // alive is tested first: run_ is a member and can be read only while the manager still
        // exists.
        if (alive.expired() || run != run_) return;
        done(request, result);
      },
      timeout);
}

// Fetches the signature that lies beside a manifest and hands the outcome to the continuation as
// an error text and a loader result. Both empty means go on. The callers treat anything else like
// a failed fetch of the manifest, so a retry fetches manifest and signature again.
void FileUpdateMgr::Signed(const std::string& plainUrl, const std::string& text, float timeout, Verified then) {
  const std::string key = IOManager::Instance().downloadSettings().update_public_key;
  if (key.empty()) {
    // With no key configured no signature is fetched, and the continuation runs before this
    // returns.
    then("", "");
    return;
  }
  // The suffix goes on the plain URL, before the query is added; otherwise it would end up inside
  // the query value.
  const std::string sigUrl = plainUrl + ManifestSignature::kSuffix;
  Load(GetUrlWithVer(sigUrl), timeout,
       [key, text, sigUrl, then = std::move(then)](const engine::WebRequest& request, const std::string& result) {
         // The result is looked at before the error, because a time-out fills both and
         // ManifestFailed picks its code by the result.
         if (!result.empty()) {
           then("", result);
         } else if (!request.error().empty()) {
           then("no signature " + sigUrl + ": " + request.error(), "");
         } else if (!ManifestSignature::Verify(key, text, request.text())) {
           then("the signature " + sigUrl + " does not match", "");
         } else {
           then("", "");
         }
       });
}

// Shared end of a failed fetch, signature, decoding or parse. An error without a result sends the
// odd code, a loader result the next even one: 11 or 12 for info.txt, 41 or 42 for the dependency
// table, 31 or 32 for the file list.
void FileUpdateMgr::ManifestFailed(const char* what, int32_t oddCode, const std::string& error, const std::string& result,
                                   void (FileUpdateMgr::*retry)()) {
  // A time-out cancels the request, which then has an error text too: the result says which.
  int32_t code = oddCode;
  if (result.empty()) {
    Log(std::string("load ") + what + " error:" + error);
  } else {
    Log(std::string("load ") + what + " error result:" + result);
    code = oddCode + 1;
  }
  // Each try raises retry_count before it loads, so counts 1 and 2 lead to another try and 3 sends
  // the error: three tries in all, each started at once after the last.
  if (retry_count <= 2) {
    (this->*retry)();
  } else {
    Send("EVENT_UPDATE_ERROR", {code});
  }
}

void FileUpdateMgr::CheckUpdate(const std::optional<std::string>& paramUrl, const std::optional<std::string>& parammodule) {
  // Without a new address the one from the last check stays in use. The module is replaced every
  // time, and becomes empty when none is given.
  if (paramUrl && !paramUrl->empty()) url = *paramUrl;
  module = parammodule.value_or("");
  retry_count = 0;
  ++run_;  // what an earlier check or run still delivers is not heard
  AbandonRun();
  // Until GetUpdateDic sets this again, StartUpdate refuses to run, so it cannot work from the
  // lists of an earlier check.
  compared_ = false;
  TryLoadInfo();
}

void FileUpdateMgr::TryLoadInfo() {
  ++retry_count;
  const std::string u = GetUrlWithVer(url + "/info.txt");
  Log("try load info:" + u);
  Load(u, kInfoTimeout, [this](const engine::WebRequest& r, const std::string& result) { FinishDownloadInfoFile(r, result); });
}

void FileUpdateMgr::FinishDownloadInfoFile(const engine::WebRequest& request, const std::string& result) {
  if (Failed(request, result)) {
    ManifestFailed("info", 11, request.error(), result, &FileUpdateMgr::TryLoadInfo);
    return;
  }
  const std::string text = request.text();
  // The text is copied into the continuation because the signature is a second fetch, and the
  // first request is only at hand during this call.
  Signed(url + "/info.txt", text, kInfoTimeout, [this, text](const std::string& error, const std::string& res) {
    if (!error.empty() || !res.empty()) {
      ManifestFailed("info", 11, error, res, &FileUpdateMgr::TryLoadInfo);
    } else {
      HandleInfo(text);
    }
  });
}

void FileUpdateMgr::HandleInfo(const std::string& text) {
  std::vector<InfoFile::Property> props;
  try {
    props = InfoFile::Parse(text, "info.txt");
    // Done for the whole file before the first event is sent; the dereferenced numbers further
    // down rely on it.
    CheckNumbers(props);
  } catch (const ManifestError& e) {
    ManifestFailed("info", 11, e.what(), "", &FileUpdateMgr::TryLoadInfo);
    return;
  }
  // The next manifest gets three tries of its own.
  retry_count = 0;
  // Lines act in file order: an offered package ends the loop, so a version line after it starts
  // no update, while one before it has already been acted on.
  for (const auto& p : props) {
    Send("EVENT_UPDATE_INFO_PROP", {p.key, p.value});
    if (p.key == "status") {
      app_status = *ManifestText::Unsigned32(p.value);
      Log("app_status:" + p.value);
    } else if (p.key == "bundle") {
      const size_t bar = p.value.find('|');
      if (bar == std::string::npos) continue;
      // Stays 0 when version_origin.txt cannot be read, so any package numbered above 0 is then
      // offered.
      uint32_t origin = 0;
      try {
        origin = VersionFile::Parse(LocalFile::ReadText(DataPath("version_origin.txt")), "version_origin.txt");
      } catch (const std::exception& e) {
        Log(std::string("the origin version is taken as 0: ") + e.what());
      }
      // Only a package newer than the one the data area was settled from is offered; an equal
      // number is skipped and the next line is looked at.
      if (origin >= *ManifestText::Unsigned32(p.value.substr(0, bar))) continue;
      Send("EVENT_NEW_BUNDLE_FOUND", {p.value});
      // The address runs to the next bar or to the end. In "12|pkg|note" the bars are at 2 and 6,
      // so 3 characters are taken, "pkg". With no second bar the count is huge and substr stops at
      // the end of the text.
      const std::string packageUrl = p.value.substr(bar + 1, p.value.find('|', bar + 1) - bar - 1);
      // An object already marked for destruction counts as gone, so a finished download does not
      // block a new one.
      if (HttpDownloadItem* last = bundleDownload_.get(); last != nullptr && !last->sceneObject().destroyPending()) {
        if (last->error().empty()) {
          // A second download would write into the same temporary file; the first one's end
          // brings the installation.
          Log("the package " + packageUrl + " is being downloaded already");
          return;
        }
        // It failed and kept its partial file, which the new one resumes.
        engine::Engine::Current().scene().Destroy(&last->sceneObject());
      }
      engine::SceneObject& object = engine::Engine::Current().scene().CreateObject("download_bundle");
      HttpDownloadItem& item = object.AddComponent<HttpDownloadItem>();
      item.Init(packageUrl, engine::Engine::Current().paths().persistentDataPath());
      engine::ObjectRef<HttpDownloadItem> ref(item);
      bundleDownload_ = ref;
      std::weak_ptr<bool> alive = alive_;
      // The item is held through a reference that can turn out empty, since its scene object may
      // be destroyed before the download ends. The event goes out first, then the installer gets
      // the file's path, and the object is destroyed last because the path is read from it.
      item.StartDownload([this, alive, ref, value = p.value] {
        if (alive.expired()) return;
        Send("EVENT_NEW_BUNDLE_DOWNLOADED", {value});
        if (HttpDownloadItem* downloaded = ref.get()) {
          if (installBundle_) {
            installBundle_(downloaded->saveFilePath());
          } else {
            Log("no installer for the downloaded package " + downloaded->saveFilePath());
          }
          engine::Engine::Current().scene().Destroy(&downloaded->sceneObject());
        }
      });
      return;  // the lines after an offered package are not looked at
    } else if (p.key == "version") {
      const uint32_t server = *ManifestText::Unsigned32(p.value);
      const uint32_t local = ReadLocalVersion();
      Log("local version:" + std::to_string(local) + ", server version:" + std::to_string(server));
      if (local < server) {
        // server_version is only remembered here. It reaches version.txt at the end of a completed
        // update, so an interrupted one is found again by the next check.
        app_version = server_version = server;
        TryLoadModuleDependencyBeforeFileInfo();
      } else {
        // The data area is at or above the server's version: the check ends here with 0 files, and
        // neither the dependency table nor the file list is fetched.
        app_version = local;
        // A run killed after its version write but before its clean-up left the list's
        // temporary copy, and perhaps partial files, behind; the copy tells.
        std::error_code ec;
        if (fs::exists(FilePath(std::string(AssetBundleUtility::fileName) + ".tmp"), ec)) RemoveLeftovers();
        LoadConfig();
        SetUpdating(false);
        Send("EVENT_UPDATE_END", {int32_t{0}, module});
      }
    }
  }
}

void FileUpdateMgr::TryLoadModuleDependencyBeforeFileInfo() {
  compared_ = false;
  ++retry_count;
  Load(GetUrlWithVer(url + "/module_dependency.txt"), kDependencyTimeout,
       [this](const engine::WebRequest& r, const std::string& result) {
         FinishDownloadModuleDependencyFileBeforeFileInfo(r, result);
       });
}

void FileUpdateMgr::FinishDownloadModuleDependencyFileBeforeFileInfo(const engine::WebRequest& request,
                                                                     const std::string& result) {
  // Holds only the manager's pointer, so the signature continuation can keep a copy after this
  // method has returned.
  auto failed = [this](const std::string& error, const std::string& res) {
    ManifestFailed("module dependency", 41, error, res, &FileUpdateMgr::TryLoadModuleDependencyBeforeFileInfo);
  };
  if (Failed(request, result)) {
    failed(request.error(), result);
    return;
  }
  const std::string text = request.text();
  Signed(url + "/module_dependency.txt", text, kDependencyTimeout,
         [this, text, failed](const std::string& error, const std::string& res) {
           if (!error.empty() || !res.empty()) {
             failed(error, res);
             return;
           }
           try {
             AssetBundleMgr::LoadModuleDependencyInfoByText(text);
           } catch (const ManifestError& e) {
             failed(e.what(), "");
             return;
           }
           AssetBundleMgr::RefreshModuleDependency();
           // Clears the tries the table used up, so the file list starts with its full three.
           retry_count = 0;
           TryLoadFile();
         });
}

void FileUpdateMgr::TryLoadFile() {
  ++retry_count;
  // Blanks are taken out of the whole address, folder part included; the signature's address is
  // built the same way so that the two match.
  const std::string u = GetUrlWithVer(RemoveBlanks(url + "/" + AssetBundleUtility::fileName));
  Log("load file.txt:" + u);
  Load(u, kListTimeout, [this](const engine::WebRequest& r, const std::string& result) { FinishDownloadFileInfo(r, result); });
}

void FileUpdateMgr::FinishDownloadFileInfo(const engine::WebRequest& request, const std::string& result) {
  auto failed = [this](const std::string& error, const std::string& res) {
    ManifestFailed("file info", 31, error, res, &FileUpdateMgr::TryLoadFile);
  };
  if (Failed(request, result)) {
    failed(request.error(), result);
    return;
  }
  std::string text;
  try {
    const std::vector<uint8_t> decoded =
        LzmaHelper::UnzipBuffer(request.bytes(), false, IOManager::Instance().downloadSettings().max_container_bytes);
    text.assign(decoded.begin(), decoded.end());
  } catch (const std::exception& e) {
    failed(std::string("file.txt: ") + e.what(), "");
    return;
  }
  Signed(RemoveBlanks(url + "/" + AssetBundleUtility::fileName), text, kListTimeout,
         [this, text, failed](const std::string& error, const std::string& res) {
           if (!error.empty() || !res.empty()) {
             failed(error, res);
             return;
           }
           // The new list is read and checked whole before anything is changed.
           std::vector<FileListEntry> entries;
           try {
             entries = FileList::Parse(text, "file.txt", [](const std::string&) { return false; });
           } catch (const ManifestError& e) {
             failed(e.what(), "");
             return;
           }
           // CompareFile drops files from the download by digest, so a digest has to stand for one
           // path. If a and b both had digest D and only a was current, b would be dropped with it
           // and never fetched. Entries of modules that are not held are skipped here as they are
           // below.
           std::unordered_set<std::string> digests;
           for (const FileListEntry& e : entries) {
             if (!e.module.empty() && !AssetBundleMgr::HasModule(e.module)) continue;
             if (!digests.insert(e.contentDigest).second) {
               Log("file md5 is duplicated:" + e.contentDigest + ",name:" + e.path);
               failed("file.txt: line " + std::to_string(e.lineNumber) + ": the content digest is listed twice", "");
               return;
             }
           }
           // Set only once the new list has passed its checks; failures before this point leave
           // the flag alone.
           SetUpdating(true);
           try {
             // This copy marks an update under way. It stays until RemoveLeftovers, and a later
             // start that finds the version current uses it to tell that the clean-up is still to
             // be done.
             LocalFile::Replace(FilePath(std::string(AssetBundleUtility::fileName) + ".tmp"), text);
           } catch (const std::exception& e) {
             Log(std::string("write file error:") + e.what());
             // A failed write is not tried again: the check stops with code 1, and compared_ is
             // still false, so StartUpdate refuses.
             Send("EVENT_UPDATE_ERROR", {int32_t{1}, module});
             return;
           }
           newFiles.clear();
           newFiles_vbn_md5.clear();
           oldFiles.clear();
           // BeginRun puts the paths left in here back at the front of the queue; those of an
           // older list must not get into this one.
           downloadingFiles.clear();
           const std::string local = FilePath(AssetBundleUtility::fileName);
           try {
             for (const FileListEntry& e : FileList::Parse(LocalFile::ReadText(local), local,
                                                           [](const std::string&) { return false; })) {
               oldFiles[e.path] = e.contentDigest;
             }
           } catch (const std::exception& e) {
             // Compared as holding nothing: every listed file is fetched.
             Log(std::string("the local file list is taken as empty: ") + e.what());
             // With no old paths known, CompareFile also deletes nothing.
             oldFiles.clear();
           }
           newDic.clear();
           currentFiles.clear();
           fileList.clear();
           // Has to come before CompareFile, which adds the paths it deletes; the download run
           // adds the written ones later.
           changed_.clear();
           for (const FileListEntry& e : entries) {
             if (!e.module.empty() && !AssetBundleMgr::HasModule(e.module)) continue;
             // The lines of held modules are kept as they were read, and they make up the list
             // written at the end. A module that is not held therefore leaves no line in the local
             // list.
             fileList.push_back(e.line);
             newDic.emplace_back(e.contentDigest, UpdateFileInfo{e.module, e.path, e.length});
             currentFiles.insert(e.path);
             newFiles[e.path] = e.contentDigest;
             // Two digests per file: the content digest is compared with the local list, while the
             // served one is checked against the bytes received, before they are decoded, and also
             // goes into the download URL.
             newFiles_vbn_md5[e.path] = e.servedDigest;
           }
           CompareFile();
           GetUpdateDic();
         });
}

// Compares the two lists, not the files on disk. With old a=1, b=2, c=3 and new a=1, b=5, d=4,
// newDic keeps b and d to be fetched, and c is deleted.
void FileUpdateMgr::CompareFile() {
  std::unordered_set<std::string> current;
  for (const auto& [path, digest] : newFiles) {
    auto old = oldFiles.find(path);
    // A path the old list does not have stays in newDic and is fetched as new.
    if (old == oldFiles.end()) continue;
    if (old->second == digest) {
      current.insert(digest);
    } else {
      Log("file is different:" + path);
    }
  }
  std::erase_if(newDic, [&](const auto& entry) { return current.contains(entry.first); });
  for (const auto& [path, digest] : oldFiles) {
    // Tested by path, so a file whose digest changed is not deleted here; it stays until its
    // replacement is written.
    if (currentFiles.contains(path)) continue;
    const std::string file = FilePath(path);
    std::error_code ec;
    // A file that is already gone, or cannot be removed, is passed over without an exception and
    // is not reported as changed.
    if (fs::is_regular_file(file, ec) && fs::remove(file, ec)) {
      Log("file is deleted:" + file);
      changed_.push_back(path);
    }
  }
}

// Turns what CompareFile left in newDic into the download queue. With files left it only announces
// them; with none it completes the update itself, in the same order as Finish: list, version,
// clean-up, then scripts.
void FileUpdateMgr::GetUpdateDic() {
  compared_ = true;
  updateList.clear();
  int64_t total = 0;
  bool mainLeft = false;
  for (const auto& [digest, info] : newDic) {
    total += info.length;
    updateList.push_back(info.path);
    mainLeft |= info.module == AssetBundleMgr::GetDefaultModule();
  }
  // The event carries 32 bits: a total of 3000000000 is sent as 2147483647, while the log line
  // below shows the full number.
  totalSize = static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
  Log("totalSize:" + std::to_string(total) + ",updateList count:" + std::to_string(updateList.size()) +
      ",currentfile count:" + std::to_string(currentFiles.size()));
  // Nothing to fetch is no file left, whatever their sizes add up to.
  if (!updateList.empty()) {
    // Nothing is fetched yet. The check ends here, and the transfers begin when StartUpdate is
    // called.
    Send("EVENT_UPDATE_START", {totalSize, module});
    return;
  }
  try {
    // The list too, so the data area's list says what it holds; the version last.
    LocalFile::Replace(FilePath(AssetBundleUtility::fileName), FileList::Write(fileList));
    WriteLocalVersion();
  } catch (const std::exception& e) {
    Log(std::string("write file error:") + e.what());
    // When the list write fails the version is not touched, so the next check against this server
    // compares the files again.
    Send("EVENT_UPDATE_ERROR", {int32_t{1}, module});
    return;
  }
  // Only after the version is written: until then the temporary list has to stay as the mark of an
  // unfinished update.
  RemoveLeftovers();
  // On this path changed_ holds only the paths CompareFile deleted, since nothing was downloaded.
  AssetBundleMgr::ArchiveFilesChanged(changed_);
  LoadConfig();
  SetUpdating(false);
  Send("EVENT_UPDATE_END", {int32_t{0}, module, mainLeft});
}

void FileUpdateMgr::RemoveLeftovers() const {
  std::error_code ec;
  // A copy that is not there is no error, and the error code form keeps a failed removal from
  // throwing.
  fs::remove(FilePath(std::string(AssetBundleUtility::fileName) + ".tmp"), ec);
  RemovePartialFiles();
}

void FileUpdateMgr::RemovePartialFiles() const {
  // Left by a start that was killed while a file was being replaced.
  const std::string suffix = LocalFile::kPartialSuffix;
  auto partial = [&](const fs::path& p) {
    const std::string name = p.filename().string();
    // The name has to be longer than the suffix, so a file named just like the suffix is kept.
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  std::error_code ec;
  // The file folder is walked with all its subfolders, and an error while stepping ends the walk
  // instead of throwing.
  for (auto it = fs::recursive_directory_iterator(AssetBundleUtility::GetFileFolder(), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && partial(it->path())) fs::remove(it->path(), ec);
  }
  // Only the top level of the data folder, where the version files are replaced; its subfolders
  // are not entered.
  for (const auto& entry : fs::directory_iterator(engine::Engine::Current().paths().persistentDataPath(), ec)) {
    if (entry.is_regular_file(ec) && partial(entry.path())) fs::remove(entry.path(), ec);
  }
}

void FileUpdateMgr::Dispose() {
  if (disposed) return;
  newDic.clear();
  updateList.clear();
  disposed = true;
}

// Asks the server for its version without starting an update. It leaves run_ as it is, so a
// download run under way goes on, while a CheckUpdate begun meanwhile silences it. A failed fetch
// or signature ends it with no retry and no event.
void FileUpdateMgr::CheckIfNeedUpdate() {
  const std::string info = url + "/info.txt";
  Load(GetUrlWithVer(info), kLightCheckTimeout, [this, info](const engine::WebRequest& request, const std::string& result) {
    if (Failed(request, result)) return;
    const std::string text = request.text();
    Signed(info, text, kLightCheckTimeout, [this, text](const std::string& error, const std::string& res) {
      if (!error.empty() || !res.empty()) return;
      std::vector<InfoFile::Property> props;
      try {
        props = InfoFile::Parse(text, "info.txt");
        // As in HandleInfo, this has to pass before the version is dereferenced below.
        CheckNumbers(props);
      } catch (const ManifestError& e) {
        Log(std::string("check update: ") + e.what());
        return;
      }
      for (const auto& p : props) {
        Send("EVENT_CHECK_INFO_PROP", {p.key, p.value});
        if (p.key != "version") continue;
        app_version = *ManifestText::Unsigned32(p.value);
        const uint32_t local = ReadLocalVersion();
        Log("check update version:" + std::to_string(app_version) + ",local version:" + std::to_string(local));
        Send("EVENT_CHECK_UPDATE", {app_version, local});
        // The first version line answers the question; later lines send no event.
        return;
      }
    });
  });
}

// Goes straight to the loader, not through Load, so a new check or run does not drop the answer.
void FileUpdateMgr::DownloadUrlFile(const std::string& fileUrl, WWWLoader::Callback action) {
  Log("try DownloadUrlFile:" + fileUrl);
  WWWLoader::Instance().Startload(GetUrlWithVer(fileUrl), std::move(action), kUrlFileTimeout);
}

// Fetches a replay under its plain address, without the time query, and independently of run_.
// Failures are only logged; the scripts hear of success alone.
void FileUpdateMgr::LoadReplayFile(const std::string& replayUrl, const std::string& file_name) {
  const std::string u = RemoveBlanks(replayUrl + "/" + file_name);
  std::weak_ptr<bool> alive = alive_;
  WWWLoader::Instance().Startload(
      u,
      [this, alive, u](const engine::WebRequest& request, const std::string& result) {
        if (alive.expired()) return;
        if (!request.error().empty()) {
          Log("load replay file error:" + request.error());
        } else if (!result.empty()) {
          Log("load replay file error result:" + result);
        } else if (request.bytes().empty()) {
          Log("FinishDownloadReplayFile paramWWW.bytes is null, url:" + u);
        } else if (!replayReader_) {
          Log("no reader for replay files, url:" + u);
        } else {
          // The event is left to the reader, which gets it as a continuation to call, so the
          // scripts are not told before then.
          replayReader_(request.bytes(), [this] { Send("EVENT_REPLAY_DATA"); });
        }
      },
      kReplayTimeout);
}

// Runs the normal check with the package's own file folder as the server. A plain path gets no
// query from WithVersion. The folder also stays in url for later checks that name no address.
void FileUpdateMgr::CheckUpdate_OnlyForTest() {
  CheckUpdate(engine::Engine::Current().paths().streamingAssetsPath() + "/" + AssetBundleUtility::fileFolderName, "");
}

// Logs which files differ between the package's list and an older one two folders above it;
// nothing is fetched or deleted. It reuses newFiles and oldFiles, so what a check had put there is
// lost.
void FileUpdateMgr::CompareOldFile() {
  newFiles.clear();
  oldFiles.clear();
  const std::string folder = engine::Engine::Current().paths().streamingAssetsPath() + "/" + AssetBundleUtility::fileFolderName;
  const std::string old = folder + "/../../old_" + AssetBundleUtility::fileName;
  std::error_code ec;
  if (!fs::is_regular_file(old, ec)) return;
  size_t different = 0;
  try {
    for (const auto& e : FileList::Parse(LocalFile::ReadText(old), old, [](const std::string&) { return false; })) {
      oldFiles[e.path] = e.contentDigest;
    }
    const std::string current = folder + "/" + AssetBundleUtility::fileName;
    for (const auto& e : FileList::Parse(LocalFile::ReadText(current), current, [](const std::string&) { return false; })) {
      newFiles[e.path] = e.contentDigest;
    }
  } catch (const std::exception& e) {
    Log(std::string("CompareOldFile: ") + e.what());
    return;
  }
  for (const auto& [path, digest] : newFiles) {
    auto it = oldFiles.find(path);
    // Only paths in both lists count: with old a=1, b=2 and new a=3, c=4, the total is 1.
    if (it != oldFiles.end() && it->second != digest) {
      Log("file is different:" + path);
      ++different;
    }
  }
  Log("total count:" + std::to_string(different));
}
