#pragma once
#include <string>

#include "engine/Application.h"

namespace engine {

// The two storage roots, absolute and without a trailing "/": the writable data area and the
// read-only package area; and the platform folder name used in archive paths.
class Paths {
 public:
  Paths(std::string dataPath, std::string packagePath, RuntimePlatform platform);

  const std::string& persistentDataPath() const { return dataPath_; }
  const std::string& streamingAssetsPath() const { return packagePath_; }
  // "Android", "iOS", "Windows", "OSX", "WebGL"; empty on a Linux desktop.
  const std::string& platformFolder() const { return platformFolder_; }

  // SDL's per-user folder for this program, the default data area.
  static std::string DefaultDataPath();
  // The "package" folder beside the executable, the default package area.
  static std::string DefaultPackagePath();
  static std::string PlatformFolderName(RuntimePlatform platform);
  // Absolute, "/"-separated, no trailing "/".
  static std::string Normalize(const std::string& path);

 private:
  std::string dataPath_;
  std::string packagePath_;
  std::string platformFolder_;
};

}  // namespace engine
