#pragma once
#include <string>

namespace PlatformWork {

// The map and location SDK's API keys for the two systems, from the settings' platform section.
class AMAPConfig {
 public:
  std::string AmapKeyIOS;
  std::string AmapKeyAndroid;

  // The fields as one JSON object of strings, by name in declared order, without spaces.
  std::string ToJson() const;
  // The same with the secret fields (both keys) left out, for the log.
  std::string ToLogText() const;
};

}  // namespace PlatformWork
