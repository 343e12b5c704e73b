#include "engine/PackageFiles.h"

#include <SDL.h>

#include <filesystem>

namespace engine {

std::string PackageFiles::FullPath(std::string_view relativePath) const {
  while (!relativePath.empty() && relativePath.front() == '/') relativePath.remove_prefix(1);
  return root_ + "/" + std::string(relativePath);
}

namespace {
// On a desktop, fopen accepts a folder; only regular files count as package files. On
// Android, relative names are packed assets that the file system cannot see.
bool PlainFolder(const std::string& path) {
#ifdef __ANDROID__
  (void)path;
  return false;
#else
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
#endif
}
}  // namespace

std::optional<std::vector<uint8_t>> PackageFiles::ReadPath(const std::string& path) {
  if (PlainFolder(path)) return std::nullopt;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  Sint64 size = SDL_RWsize(file);
  if (size > 0) bytes.reserve(static_cast<size_t>(size));
  uint8_t chunk[64 * 1024];
  for (;;) {
    size_t n = SDL_RWread(file, chunk, 1, sizeof chunk);
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  SDL_RWclose(file);
  return bytes;
}

std::optional<std::vector<uint8_t>> PackageFiles::Read(std::string_view relativePath) const {
  return ReadPath(FullPath(relativePath));
}

bool PackageFiles::Exists(std::string_view relativePath) const {
  const std::string path = FullPath(relativePath);
  if (PlainFolder(path)) return false;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) return false;
  SDL_RWclose(file);
  return true;
}

}  // namespace engine
