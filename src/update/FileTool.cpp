/*
 * Makes folders and writes whole files in place for the update code; CreatFile makes no missing
 * parent folder, so CreateDirectory has to run on the same path first.
 */
#include "update/FileTool.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

void FileTool::CreateDirectory(const std::string& filePath) {
  if (filePath.empty()) return;
  const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  if (folder.empty()) return;
  std::filesystem::create_directories(folder);
}

void FileTool::CreatFile(const std::string& filePath, std::span<const uint8_t> bytes) {
  std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot create " + filePath + ": " + std::strerror(errno));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only now still reaches the test below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + filePath);
}
