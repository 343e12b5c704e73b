#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EventChannel.h"

// A component that downloads one file from `m_srcUrl` into the folder `m_savePath`. Its
// events go to the scripts through the engine's event channel.
class DownloadItem : public engine::Component {
 public:
  using EventArg = engine::EventChannel::Arg;

  virtual void Init(const std::string& url, const std::string& path);
  virtual void StartDownload(std::function<void()> callback);
  virtual float GetProcess() const = 0;
  virtual int64_t GetCurrentLength() const = 0;
  virtual int64_t GetLength() const = 0;
  virtual void Destroy() = 0;

  const std::string& saveFilePath() const { return m_saveFilePath; }
  std::string fileName() const { return m_fileNameWithoutExt + m_fileExt; }
  bool isStartDownload() const { return m_isStartDownload; }

 protected:
  void Send(const std::string& name, std::vector<EventArg> args) const;

  std::string m_srcUrl;
  std::string m_savePath;
  std::string m_fileNameWithoutExt;
  std::string m_fileExt;
  std::string m_saveFilePath;
  int64_t m_fileLength = 0;
  int64_t m_currentLength = 0;
  bool m_isStartDownload = false;
};
