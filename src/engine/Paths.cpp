/*
 * Settles the two storage roots and the platform folder name at construction. Given and default
 * roots alike pass through Normalize, so they share one form.
 */
#include "engine/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

namespace engine {

Paths::Paths(std::string dataPath, std::string packagePath, RuntimePlatform platform)
    : dataPath_(Normalize(dataPath)),
      packagePath_(Normalize(packagePath)),
      platformFolder_(PlatformFolderName(platform)) {}

std::string Paths::Normalize(const std::string& path) {
  if (path.empty()) return path;
  // Worked on the text alone, without resolving symbolic links: in /home/u, "data/../save/"
  // becomes "/home/u/save". The size check below keeps a bare "/" whole.
  std::string out = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().generic_string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string Paths::DefaultDataPath() {
  // SDL hands over the string, so it must go back through SDL_free. On null, the fallback is a
  // folder under the current directory.
  std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath("tarnvel", "outpost"), SDL_free);
  if (pref) return Normalize(pref.get());
  return Normalize("outpost-data");
}

std::string Paths::DefaultPackagePath() {
  std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  // SDL's base path ends in a separator, so "package" is appended directly.
  std::string dir = base ? base.get() : "./";
  return Normalize(dir + "package");
}

std::string Paths::PlatformFolderName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "iOS";
    case RuntimePlatform::WindowsPlayer: return "Windows";
    case RuntimePlatform::OSXPlayer: return "OSX";
    case RuntimePlatform::WebGLPlayer: return "WebGL";
    case RuntimePlatform::LinuxPlayer: return "";
  }
  return "";
}

}  // namespace engine
