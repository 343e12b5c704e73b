/*
 * Gathers the file access of the update code, with relative names resolved against the data or
 * package folder. Package reads are asynchronous and end in a handler, while disk reads and writes
 * finish before returning. Reads report failure by an empty optional, and WriteFile only logs it,
 * so its callers get no sign of a failed write. Creating and deleting let filesystem exceptions
 * through.
 */
#include "update/IOManager.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "bundles/AssetBundleUtility.h"
#include "engine/Engine.h"
#include "manifest/LocalFile.h"
#include "update/FileTool.h"
#include "update/LzmaHelper.h"
#include "update/WWWLoader.h"

IOManager& IOManager::Instance() { return engine::Engine::Current().subsystems().Get<IOManager>(); }

void IOManager::LogError(const std::string& text) const { engine::Engine::Current().log().Info(text); }

std::string IOManager::DataPath(const std::string& relative) const {
  return engine::Engine::Current().paths().persistentDataPath() + "/" + relative;
}

bool IOManager::IsFolderExist(const std::string& param) const {
  // The error_code overload turns an unreadable path into false instead of an exception.
  std::error_code ec;
  return std::filesystem::is_directory(param, ec);
}

void IOManager::CreateFolder(const std::string& param) const { std::filesystem::create_directories(param); }

void IOManager::DeleteFolder(const std::string& param) const { std::filesystem::remove_all(param); }

bool IOManager::IsFileExist(const std::string& param) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(param, ec);
}

// A missing path or a folder is ignored, but a regular file that cannot be removed throws.
void IOManager::DeleteFile(const std::string& param) const {
  std::error_code ec;
  if (std::filesystem::is_regular_file(param, ec)) std::filesystem::remove(param);
}

std::string IOManager::GetStreamingAssetsPath() const {
  return engine::Engine::Current().paths().streamingAssetsPath();
}

// The handler gets the request itself and must check its error before using the bytes.
void IOManager::ReadFileFromStreamingAssetsPath(const std::string& paramPath, ReadHandler paramHandler) {
  WWWLoader::Instance().Startload(GetStreamingAssetsPath() + "/" + paramPath,
                                  [handler = std::move(paramHandler)](const engine::WebRequest& request,
                                                                      const std::string& /*result*/) {
                                    if (handler) handler(request);
                                  },
                                  kPackageReadTimeout);
}

std::optional<std::vector<uint8_t>> IOManager::ReadFile(const std::string& param) const {
  std::string error;
  return ReadFile(param, error);
}

std::optional<std::vector<uint8_t>> IOManager::ReadFile(const std::string& param, std::string& error) const {
  // Opening at the end lets tellg give the size for the buffer.
  std::ifstream in(param, std::ios::binary | std::ios::ate);
  std::error_code ec;
  // Some platforms open a folder as a stream without complaint, hence the separate check.
  if (!in || std::filesystem::is_directory(param, ec)) {
    error = "Could not read file " + param + ": " + std::strerror(errno != 0 ? errno : ENOENT);
    LogError(error);
    return std::nullopt;
  }
  const std::streamoff size = in.tellg();
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // A short read gives nullopt, never partial bytes; an empty file passes and gives an empty
  // vector.
  if (!in) {
    error = "Could not read file " + param;
    LogError(error);
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::vector<uint8_t>> IOManager::ReadFileFromPersistentDataPath(const std::string& param) const {
  return ReadFile(DataPath(param));
}

void IOManager::WriteFile(const std::string& paramPath, std::span<const uint8_t> paramBytes) const {
  try {
    LocalFile::Replace(paramPath, paramBytes);
    // Unpacking works from the path, so the bytes must be on disk first. If Replace throws, this
    // step is skipped.
    LzmaHelper::UnzipToSameNameFile(paramPath, settings_.max_container_bytes);
  } catch (const std::exception& e) {
    LogError(e.what());
  }
}

void IOManager::WriteFileToPersistentDataPath(const std::string& paramPath, std::span<const uint8_t> paramBytes) const {
  WriteFile(DataPath(paramPath), paramBytes);
}

std::string IOManager::WriteMP3File(std::span<const uint8_t> paramBytes) {
  // The index wraps before reaching the bound: 268435453 goes to 268435454, and the next call goes
  // back to 1, whose file name is then used again.
  if (mp3_file_index + 1 >= 268435455) {
    mp3_file_index = 1;
  } else {
    mp3_file_index += 1;
  }
  try {
    const std::string path =
        AssetBundleUtility::GetFileFolder() + "/voice/voice_file_" + std::to_string(mp3_file_index) + ".mp3";
    engine::Engine::Current().log().Info("Write File:" + path);
    // Takes the whole file path, and runs first so that the voice folder is there for the write.
    FileTool::CreateDirectory(path);
    FileTool::CreatFile(path, paramBytes);
    return path;
  } catch (const std::exception& e) {
    LogError(e.what());
    // An empty path tells the caller that nothing usable was written.
    return "";
  }
}
