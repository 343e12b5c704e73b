// FileUpdateMgr's download run: up to six transfers at once, each file checked against its
// digest, decoded and written on the thread pool, and handled on the main thread in the order
// the transfers ended; then the new list and the version, last.
#include <algorithm>
#include <filesystem>

#include "bundles/AssetBundleMgr.h"
#include "bundles/AssetBundleUtility.h"
#include "engine/Engine.h"
#include "manifest/FileList.h"
#include "manifest/LocalFile.h"
#include "update/FileUpdateMgr.h"
#include "update/IOManager.h"
#include "update/LzmaHelper.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFileTimeout = 600;
}  // namespace

struct FileUpdateMgr::Processed {
  enum class Outcome { Written, WrongDigest, Failed };
  std::string url;
  std::string path;
  std::string file;
  std::string expected;
  std::string digest;  // of the bytes received
  std::string error;
  Outcome outcome = Outcome::Failed;
};

void FileUpdateMgr::StartUpdate() {
  // With no list compared, the run would end at once writing an empty list and version 0, and
  // the next check would fetch every file again.
  if (!compared_) {
    Log("StartUpdate: no check has compared the file lists");
    return;
  }
  // A second call would end the run at once (nothing left to start) and write the new list and
  // version while files are still on their way: a data area that says it is current when it is not.
  if (running_ && !finished_with_error) {
    Log("StartUpdate: the download run under way goes on");
    return;
  }
  if (Busy()) {
    // A failed run's transfers and files still end; the new run starts when the last has.
    restartWhenIdle_ = true;
    Log("StartUpdate: starts once the failed run's transfers have ended");
    return;
  }
  BeginRun();
}

void FileUpdateMgr::AbandonRun() {
  // Its transfers and files are no longer heard, so nothing of it is under way any more.
  running_ = restartWhenIdle_ = false;
  inFlight_ = 0;
  nextCompletion_ = nextHandled_ = 0;
  processed_.clear();
}

bool FileUpdateMgr::Busy() const { return inFlight_ > 0 || nextHandled_ != nextCompletion_; }

void FileUpdateMgr::BeginRun() {
  restartWhenIdle_ = false;
  // What a failed run left (the file that failed, those that failed after it) is fetched again,
  // first, with fresh attempts; otherwise the run would end without them and write a list that
  // says they are current.
  std::vector<std::string> left;
  for (const auto& [u, path] : downloadingFiles) {
    if (std::find(left.begin(), left.end(), path) == left.end() &&
        std::find(updateList.begin(), updateList.end(), path) == updateList.end()) {
      left.push_back(path);
    }
  }
  updateList.insert(updateList.begin(), left.begin(), left.end());
  downloadingFiles.clear();
  downloadingRetryCount.clear();
  finished = false;
  finished_with_error = false;
  if (updateList.empty()) {
    Finish();
    return;
  }
  ++run_;
  AbandonRun();
  running_ = true;
  totalCount = static_cast<int32_t>(updateList.size());
  finished_count = 0;
  digestFailures_.clear();
  Send("EVENT_UPDATE_PROGRESS", {finished_count, totalCount, totalSize});
  Pump();
}

void FileUpdateMgr::Pump() {
  if (finished_with_error && restartWhenIdle_ && !Busy()) {
    BeginRun();
    return;
  }
  // Six files at a time, from the first byte fetched to the last one written: decoding does not
  // pile up on the thread pool, taking the processor from the frames, when files arrive faster
  // than they decode, and no more than six downloaded files wait in memory.
  const auto processing = static_cast<int>(nextCompletion_ - nextHandled_);
  while (inFlight_ + processing < kConcurrentDownloads && !updateList.empty()) DownloadFile();
  if (inFlight_ == 0 && updateList.empty() && downloadingFiles.empty() && nextHandled_ == nextCompletion_) Finish();
}

void FileUpdateMgr::DownloadFile() {
  if (updateList.empty()) {
    if (downloadingFiles.empty()) Finish();
    return;
  }
  const std::string path = updateList.front();
  const std::string u = WithVersion(url + "/" + path, newFiles_vbn_md5[path]);
  Log("start download:" + u);
  downloadingFiles[u] = path;
  updateList.erase(updateList.begin());
  downloadingRetryCount[u] = 0;
  ++inFlight_;
  TryLoadOne(u);
}

void FileUpdateMgr::TryLoadOne(const std::string& u) {
  ++downloadingRetryCount[u];
  // Known by the URL it was started with, whatever the request made of it.
  Load(u, kFileTimeout,
       [this, u](const engine::WebRequest& request, const std::string& result) { FinishDownloadFile(u, request, result); });
}

void FileUpdateMgr::FinishDownloadFile(const std::string& u, const engine::WebRequest& request, const std::string& result) {
  const std::string path = downloadingFiles[u];
  const std::string file = FilePath(path);
  if (request.error().empty() && result.empty()) {
    downloadingFiles.erase(u);
    downloadingRetryCount.erase(u);
    --inFlight_;
    // Checked, decoded and written on the thread pool; handled here in the order transfers end.
    auto job = std::make_shared<Processed>();
    job->url = u;
    job->path = path;
    job->file = file;
    job->expected = newFiles_vbn_md5[path];
    const uint64_t completion = nextCompletion_++;
    const uint64_t run = run_;
    const uint64_t limit = IOManager::Instance().downloadSettings().max_container_bytes;
    engine::Engine& e = engine::Engine::Current();
    std::weak_ptr<bool> alive = alive_;
    e.threadPool().Submit([this, job, bytes = request.bytes(), limit, completion, run, alive, &queue = e.mainQueue()] {
      job->digest = AssetBundleUtility::GetMd5ByBuffer(bytes);
      if (job->digest != job->expected) {
        job->outcome = Processed::Outcome::WrongDigest;
      } else {
        try {
          LocalFile::Replace(job->file, LzmaHelper::UnzipBuffer(bytes, false, limit));
          job->outcome = Processed::Outcome::Written;
        } catch (const std::exception& x) {
          job->error = x.what();
        }
      }
      queue.Post([this, job, completion, run, alive] {
        if (alive.expired() || run != run_) return;
        processed_[completion] = job;
        while (!processed_.empty() && processed_.begin()->first == nextHandled_) {
          std::shared_ptr<Processed> next = processed_.begin()->second;
          processed_.erase(processed_.begin());
          ++nextHandled_;
          FinishProcessedFile(*next);
        }
      });
    });
    Pump();
    return;
  }
  if (finished_with_error) {
    --inFlight_;
    // The run has failed already; the URL stays, so it never finishes (a new StartUpdate
    // fetches it again).
    if (restartWhenIdle_ && !Busy()) BeginRun();
    return;
  }
  if (result.empty()) {
    Log("download error:" + request.error() + ",file:" + file);
    if (downloadingRetryCount[u] < kFetchesPerFile) {
      TryLoadOne(u);
      return;
    }
    --inFlight_;
    FailRun(1);
  } else {
    Log("download error result:" + result + ",file:" + file);
    --inFlight_;
    FailRun(2);
  }
  Pump();
}

void FileUpdateMgr::FinishProcessedFile(const Processed& done) {
  switch (done.outcome) {
    case Processed::Outcome::Written:
      ++finished_count;
      changed_.push_back(done.path);
      Log("FinishDownloadFile:" + done.file + ",finished:" + std::to_string(finished_count) +
          ",total:" + std::to_string(totalCount));
      Send("EVENT_UPDATE_PROGRESS", {finished_count, totalCount, totalSize});
      break;
    case Processed::Outcome::WrongDigest:
      Log("md5 is invalid, path:" + done.url + ", downloaded md5 is:" + done.digest + ", should be:" + done.expected);
      // Fetched again at the end of the queue, up to three fetches in all: a server that
      // keeps serving wrong bytes ends the run like a transfer that keeps failing.
      if (++digestFailures_[done.path] < kFetchesPerFile) {
        updateList.push_back(done.path);
      } else if (!finished_with_error) {
        Log("md5 is invalid " + std::to_string(kFetchesPerFile) + " times, path:" + done.url);
        downloadingFiles[done.url] = done.path;
        FailRun(1);
      }
      break;
    case Processed::Outcome::Failed:
      // A full disk, a read-only folder or a container that does not decode: the old file, if
      // any, is still there whole.
      Log("write file error:" + done.file + "," + done.error);
      downloadingFiles[done.url] = done.path;
      if (!finished_with_error) FailRun(1);
      break;
  }
  Pump();
}

void FileUpdateMgr::FailRun(int32_t code) {
  finished_with_error = true;
  Send("EVENT_UPDATE_ERROR", {code, module});
}

void FileUpdateMgr::Finish() {
  if (finished || finished_with_error) return;
  finished = true;
  running_ = false;
  try {
    // The list before the version: a kill between them leaves a version lower than the
    // server's, and the next check finds nothing left to fetch and writes it.
    LocalFile::Replace(FilePath(AssetBundleUtility::fileName), FileList::Write(fileList));
    if (!module.empty()) AssetBundleMgr::SaveOwnedModules();
    WriteLocalVersion();
  } catch (const std::exception& e) {
    Log(std::string("write file error:") + e.what());
    FailRun(1);
    return;
  }
  RemoveLeftovers();
  Dispose();
  AssetBundleMgr::Init();
  // The new scripts, the configuration first, and the new assets from here on.
  AssetBundleMgr::ArchiveFilesChanged(changed_);
  LoadConfig();
  SetUpdating(false);
  Send("EVENT_UPDATE_END", {totalCount, module});
}
