#pragma once
#include <functional>
#include <string>

#include "update/DownloadItem.h"

// Downloads one large file (a new installation package) to "{folder}/{name}.temp" and moves
// it to "{folder}/{name}{ext}" when complete. A temporary file left by an earlier run is
// resumed with a range request; a server that answers the range with the whole file restarts
// it from zero. The body is received off the main thread; each frame writes at most one block
// of 102400 bytes and sends at most one progress event, so no frame waits for the network.
//
// Events: "EVENT_DOWNLOAD_START" (resuming, URL), "EVENT_DOWNLOAD_PROGRESS" (progress 0..1,
// total length), "EVENT_DOWNLOAD_FINISHED" (URL) and, when the transfer fails,
// "EVENT_DOWNLOAD_ERROR" (URL, error text) with the partial file kept for a later resume.
class HttpDownloadItem : public DownloadItem {
 public:
  static constexpr size_t kBlockSize = 102400;

  HttpDownloadItem() : m_tempFileExt(".temp") {}

  void Init(const std::string& url, const std::string& path) override;
  void StartDownload(std::function<void()> callback) override;
  float GetProcess() const override;
  int64_t GetCurrentLength() const override { return m_currentLength; }
  int64_t GetLength() const override { return m_fileLength; }
  void Destroy() override {}

  const std::string& tempSaveFilePath() const { return m_tempSaveFilePath; }
  // The error that ended the last transfer; empty while it runs and after a success.
  const std::string& error() const { return error_; }

  // No byte for this long fails the transfer (the partial file stays for a resume).
  double stallSeconds = 60;

 private:
  engine::Task Transfer(std::function<void()> callback);
  void Fail(const std::string& error);

  std::string m_tempFileExt;
  std::string m_tempSaveFilePath;
  std::string error_;
};
