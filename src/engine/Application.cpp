/*
 * Turns the platform name SDL reports into a RuntimePlatform, and a RuntimePlatform into its
 * enumerator's spelling.
 */
#include "engine/Application.h"

#include <SDL.h>

#include <string>

namespace engine {

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
  }
  // Reached only by a value that is no enumerator, such as 5 cast to the enum.
  return "LinuxPlayer";
}

RuntimePlatform DetectPlatform() {
  const std::string name = SDL_GetPlatform();
  if (name == "Android") return RuntimePlatform::Android;
  if (name == "iOS") return RuntimePlatform::IPhonePlayer;
  if (name == "Windows") return RuntimePlatform::WindowsPlayer;
  if (name == "Mac OS X") return RuntimePlatform::OSXPlayer;
  if (name == "Emscripten") return RuntimePlatform::WebGLPlayer;
  // Every SDL name not matched above, "Linux" among them, counts as the Linux player.
  return RuntimePlatform::LinuxPlayer;
}

}  // namespace engine
