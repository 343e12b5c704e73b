#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/WebRequest.h"
#include "update/DownloadSettings.h"

// Reads from both storage areas and writes into the data area. One for each run of the
// engine, made on first use; main thread only. Errors of reads and writes are logged with their full
// text and reported by value (null, nothing, ""), never thrown.
class IOManager {
 public:
  using ReadHandler = std::function<void(const engine::WebRequest& request)>;

  static IOManager& Instance();
  IOManager() = default;

  bool IsFolderExist(const std::string& param) const;
  void CreateFolder(const std::string& param) const;
  void DeleteFolder(const std::string& param) const;
  bool IsFileExist(const std::string& param) const;
  void DeleteFile(const std::string& param) const;

  std::string GetStreamingAssetsPath() const;
  // Reads a package-area file without blocking; the handler gets the finished request in a
  // later frame and judges it by its error text. Each read keeps its own handler.
  void ReadFileFromStreamingAssetsPath(const std::string& paramPath, ReadHandler paramHandler);

  std::optional<std::vector<uint8_t>> ReadFile(const std::string& param) const;
  // The same, and on failure the logged text in `error`.
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& param, std::string& error) const;
  std::optional<std::vector<uint8_t>> ReadFileFromPersistentDataPath(const std::string& param) const;
  // Writes the file, then decodes it in place when it is a compressed container.
  void WriteFile(const std::string& paramPath, std::span<const uint8_t> paramBytes) const;
  void WriteFileToPersistentDataPath(const std::string& paramPath, std::span<const uint8_t> paramBytes) const;
  // Stores a voice clip as {data}/File/voice/voice_file_{n}.mp3, n = 1, 2, ... in each run.
  std::string WriteMP3File(std::span<const uint8_t> paramBytes);

  // The settings' limit on decoded container sizes.
  void SetDownloadSettings(const DownloadSettings& settings) { settings_ = settings; }
  const DownloadSettings& downloadSettings() const { return settings_; }

  // Number of the last voice file written; 0 at the start of a run.
  int32_t mp3_file_index = 0;

  static constexpr float kPackageReadTimeout = 600;

 private:
  std::string DataPath(const std::string& relative) const;
  void LogError(const std::string& text) const;

  DownloadSettings settings_;
};
