#include "update/HttpDownloadItem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Engine.h"
#include "engine/HttpStream.h"
#include "manifest/ManifestText.h"
#include "manifest/SafePath.h"

void HttpDownloadItem::Init(const std::string& url, const std::string& path) {
  DownloadItem::Init(url, path);
  m_tempSaveFilePath = m_savePath + "/" + m_fileNameWithoutExt + m_tempFileExt;
}

void HttpDownloadItem::StartDownload(std::function<void()> callback) {
  DownloadItem::StartDownload(callback);
  StartTask(Transfer(std::move(callback)));
}

float HttpDownloadItem::GetProcess() const {
  if (m_fileLength <= 0) return 0;
  return std::clamp(static_cast<float>(static_cast<double>(m_currentLength) / static_cast<double>(m_fileLength)), 0.0f,
                    1.0f);
}

void HttpDownloadItem::Fail(const std::string& error) {
  error_ = error;
  m_isStartDownload = false;
  engine::Engine::Current().log().Info("download failed, url: " + m_srcUrl + ", error: " + error +
                                       ", partial file kept: " + m_tempSaveFilePath);
  Send("EVENT_DOWNLOAD_ERROR", {m_srcUrl, error});
}

engine::Task HttpDownloadItem::Transfer(std::function<void()> callback) {
  error_.clear();
  // The saved file is named by the URL, which comes from a server: a name such as "" or ".."
  // would make the save path the folder itself or the one above it.
  if (const auto problem = SafePath::NameProblem(fileName())) {
    Fail("the URL names no file to save: " + ManifestText::Quote(fileName()) + " is refused: " + *problem);
    co_return;
  }
  std::error_code ec;
  const bool resume = std::filesystem::is_regular_file(m_tempSaveFilePath, ec);
  m_currentLength = resume ? static_cast<int64_t>(std::filesystem::file_size(m_tempSaveFilePath, ec)) : 0;
  if (ec) m_currentLength = 0;
  m_fileLength = 0;
  std::ofstream file(m_tempSaveFilePath, std::ios::binary | (resume ? std::ios::app : std::ios::trunc));
  if (!file) {
    Fail("cannot open " + m_tempSaveFilePath);
    co_return;
  }
  Send("EVENT_DOWNLOAD_START", {resume, m_srcUrl});

  auto open = [&](int64_t from) {
    return std::make_unique<engine::HttpStream>(
        m_srcUrl, engine::HttpStream::Options{.rangeStart = from, .bufferLimit = 4 << 20, .stallSeconds = stallSeconds});
  };
  auto restart = [&](const std::string& why) {
    engine::Engine::Current().log().Info("download restarts from zero, url: " + m_srcUrl + ": " + why);
    file.close();
    file.open(m_tempSaveFilePath, std::ios::binary | std::ios::trunc);
    m_currentLength = 0;
  };

  std::unique_ptr<engine::HttpStream> stream = open(m_currentLength);
  // The answer is taken in a later frame even when it is there at once, so StartDownload sends
  // only the start event, however fast the server.
  do {
    co_await engine::NextFrame{};
  } while (!stream->hasResponse());
  engine::HttpStream::Response response = stream->response();
  if (m_currentLength > 0 && response.status == 416) {
    // The range starts at or past the end: what is on disk cannot be trusted to be this file.
    // It goes only once the whole file is on its way, so a server that refuses every request
    // costs nothing of it.
    stream = open(0);
    while (!stream->hasResponse()) co_await engine::NextFrame{};
    response = stream->response();
    if (response.status == 200) restart("the server has no bytes past " + std::to_string(m_currentLength));
  } else if (m_currentLength > 0 && response.status == 200) {
    restart("the server sent the whole file instead of the range");
  } else if (m_currentLength > 0 && response.status == 206 && response.rangeStart != m_currentLength) {
    stream->Cancel();
    Fail("the server sent a range from " + std::to_string(response.rangeStart) + " instead of " +
         std::to_string(m_currentLength));
    co_return;
  }
  if (!file) {
    Fail("cannot write " + m_tempSaveFilePath);
    co_return;
  }
  m_isStartDownload = true;
  m_fileLength = response.contentLength >= 0 ? response.contentLength + m_currentLength : -1;

  std::vector<uint8_t> block;
  block.reserve(kBlockSize);
  while (!stream->ended()) {
    block.clear();
    if (stream->Take(block, kBlockSize) > 0) {
      file.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
      if (!file) {
        stream->Cancel();
        Fail("cannot write " + m_tempSaveFilePath);
        co_return;
      }
      m_currentLength += static_cast<int64_t>(block.size());
      Send("EVENT_DOWNLOAD_PROGRESS", {static_cast<double>(GetProcess()), m_fileLength});
    }
    if (stream->ended()) break;
    co_await engine::NextFrame{};
  }
  file.close();
  std::string error = stream->error();
  if (error.empty() && m_fileLength >= 0 && m_currentLength != m_fileLength) {
    error = "the body ended at " + std::to_string(m_currentLength) + " of " + std::to_string(m_fileLength) + " bytes";
  }
  if (!error.empty()) {
    Fail(error);
    co_return;
  }
  if (m_fileLength < 0) m_fileLength = m_currentLength;
  m_isStartDownload = false;
  std::filesystem::rename(m_tempSaveFilePath, m_saveFilePath, ec);
  if (ec) {
    Fail("cannot move the download to " + m_saveFilePath + ": " + ec.message());
    co_return;
  }
  if (callback) callback();
  Send("EVENT_DOWNLOAD_FINISHED", {m_srcUrl});
}
