#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EventChannel.h"
#include "engine/ObjectRef.h"
#include "engine/WebRequest.h"
#include "update/WWWLoader.h"

class HttpDownloadItem;

// Keeps the data area in step with the download server: reads info.txt, offers a newer package,
// compares the server's version with the local one, fetches the module-dependency table and the
// file list, deletes what is no longer listed and, when the scripts call StartUpdate, fetches the
// changed files six at a time, checks each against its digest, decodes it into the data area and
// writes the new list and version last. Every step reaches the scripts as an event.
//
// Downloaded files are checked and decoded on the thread pool and written whole (beside the
// file, then renamed), and their events reach the scripts on the main thread one file at a time,
// in the order the transfers ended. A file whose bytes fail the digest is fetched at most three
// times; a failed write (a full disk) ends the run with "EVENT_UPDATE_ERROR" 1; nothing already
// on disk is lost, so a later check completes from wherever a run stopped or was killed.
//
// With an update public key in the settings each manifest must come with a valid signature.
// One per engine run; main thread only.
class FileUpdateMgr {
 public:
  struct UpdateFileInfo {
    std::string module;
    std::string path;
    int32_t length = 0;
  };
  using ReplayReader = std::function<void(std::vector<uint8_t> bytes, const std::function<void()>& whileLoaded)>;

  static constexpr int kConcurrentDownloads = 6;
  static constexpr uint32_t kFetchesPerFile = 3;  // transfers, and fetches that fail the digest

  static FileUpdateMgr& Instance();
  static std::shared_ptr<FileUpdateMgr> SharedInstance();  // for scripts' handles

  // The full check; an empty URL keeps the last one.
  void CheckUpdate(const std::optional<std::string>& paramUrl, const std::optional<std::string>& parammodule);
  // Downloads what the check found. Does nothing while a run is under way or before a check has
  // compared the lists; after a failed run it fetches what that run left, once its last transfer
  // has ended.
  void StartUpdate();
  // The light check: the server's version only.
  void CheckIfNeedUpdate();
  // The full check from the dependency table on, skipping info.txt.
  void TryLoadModuleDependencyBeforeFileInfo();
  uint32_t GetAppStatus() const { return app_status; }
  uint32_t GetAppVersion() const { return app_version; }
  bool needUpdate() const { return !updateList.empty(); }
  // Any URL with a cache-busting query, handed to `action` with the result text.
  void DownloadUrlFile(const std::string& fileUrl, WWWLoader::Callback action);
  // A replay file, read by the scripts in their handler of "EVENT_REPLAY_DATA".
  void LoadReplayFile(const std::string& url, const std::string& file_name);
  // The full check against the package's file folder as the server.
  void CheckUpdate_OnlyForTest();
  // Diagnostic: logs the paths whose digests differ between two lists of the package folder.
  void CompareOldFile();
  // Clears the working tables once.
  void Dispose();

  // url + "?v=" + the UTC time in 100-nanosecond units since 1601 (http and https only).
  static std::string GetUrlWithVer(const std::string& url);
  uint32_t ReadLocalVersion() const;
  void WriteLocalVersion() const;

  // What the program connects: the script host (which runs the configuration script again and
  // keeps the scripts' "is updating" flag), the data reader replays are loaded into for the
  // event, and the installation of a newly downloaded package.
  struct ScriptHost {
    std::function<void()> loadConfig;
    std::function<void(bool)> setUpdating;
  };
  void SetScriptHost(ScriptHost host) { scriptHost_ = std::move(host); }
  void SetReplayReader(ReplayReader reader) { replayReader_ = std::move(reader); }
  void SetInstallBundle(std::function<void(const std::string& path)> install) { installBundle_ = std::move(install); }

  // The fields the scripts and the tests see.
  std::string url;
  std::string module;
  std::vector<std::pair<std::string, UpdateFileInfo>> newDic;  // content digest -> file, in list order
  std::set<std::string> currentFiles;
  std::map<std::string, std::string> newFiles;          // path -> content digest
  std::map<std::string, std::string> newFiles_vbn_md5;  // path -> served digest
  std::map<std::string, std::string> oldFiles;          // path -> content digest
  std::map<std::string, std::string> downloadingFiles;  // URL -> path
  std::map<std::string, uint32_t> downloadingRetryCount;
  std::vector<std::string> updateList;
  std::vector<std::string> fileList;
  int32_t totalCount = 0;
  int32_t totalSize = 0;
  uint32_t server_version = 0;
  uint32_t app_status = 0;
  uint32_t app_version = 0;
  uint32_t finished_count = 0;
  bool finished = false;
  bool finished_with_error = false;
  uint32_t retry_count = 0;
  bool disposed = false;

 private:
  struct Processed;  // a downloaded file, checked, decoded and written off the main thread

  void TryLoadInfo();
  void FinishDownloadInfoFile(const engine::WebRequest& request, const std::string& result);
  void HandleInfo(const std::string& text);
  void FinishDownloadModuleDependencyFileBeforeFileInfo(const engine::WebRequest& request, const std::string& result);
  void TryLoadFile();
  void FinishDownloadFileInfo(const engine::WebRequest& request, const std::string& result);
  void CompareFile();
  void GetUpdateDic();
  void DownloadFile();
  void TryLoadOne(const std::string& u);
  void FinishDownloadFile(const std::string& u, const engine::WebRequest& request, const std::string& result);
  void FinishProcessedFile(const Processed& done);
  void BeginRun();
  void AbandonRun();  // after the run counter moved on
  bool Busy() const;  // transfers, or downloaded files not yet handled, of the last run
  void FailRun(int32_t code);
  void Finish();

  using Loaded = std::function<void(const engine::WebRequest& request, const std::string& result)>;
  using Verified = std::function<void(const std::string& error, const std::string& result)>;
  // A load whose callback is dropped when a newer check or run has begun meanwhile.
  void Load(const std::string& fullUrl, float timeout, Loaded done);
  // Hands on at once when no key is set, else once the signature beside the manifest matches
  // its text; a missing or wrong signature is a failed transfer (an error or a result).
  void Signed(const std::string& plainUrl, const std::string& text, float timeout, Verified then);
  // A manifest fetch failed: log it, try again while attempts are left, else report `oddCode`
  // (an error text) or the even code after it (a time-out).
  void ManifestFailed(const char* what, int32_t oddCode, const std::string& error, const std::string& result,
                      void (FileUpdateMgr::*retry)());
  void RemovePartialFiles() const;
  // The list's temporary copy and the partial files a run leaves until its very end.
  void RemoveLeftovers() const;
  // An event to the scripts through the engine's channel. A script error in a handler is the
  // script's: it is logged, and the update goes on.
  void Send(const std::string& name, std::vector<engine::EventChannel::Arg> args = {});
  static void LogException(const std::string& text, const std::string& trace);
  void LoadConfig();
  void SetUpdating(bool updating);
  void Pump();  // starts transfers into free slots; finishes the run when nothing is left

  static void Log(const std::string& text);
  static std::string FilePath(const std::string& listPath);  // {data}/File/ + path
  // url + "?v=" + value for http and https; a file path or file:// URL takes no query.
  static std::string WithVersion(const std::string& url, const std::string& value);

  ScriptHost scriptHost_;
  ReplayReader replayReader_;
  std::function<void(const std::string& path)> installBundle_;
  engine::ObjectRef<HttpDownloadItem> bundleDownload_;  // the package download started last
  std::vector<std::string> changed_;  // list paths written or deleted by this check and run
  std::map<std::string, uint32_t> digestFailures_;  // path -> fetches that failed the digest
  uint64_t run_ = 0;            // a new check or download run leaves the callbacks of older ones unheard
  uint64_t nextCompletion_ = 0;  // order in which transfers ended ...
  uint64_t nextHandled_ = 0;     // ... and in which their files are handled
  int inFlight_ = 0;             // transfers under way
  bool compared_ = false;        // the last check compared the lists: a run has something to write
  bool running_ = false;         // a download run has begun and has not finished
  bool restartWhenIdle_ = false;  // StartUpdate after a failure, while the failed run still ends
  std::map<uint64_t, std::shared_ptr<Processed>> processed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
