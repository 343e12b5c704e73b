#pragma once
#include <string>

namespace PlatformWork {

// What the WeChat SDK is configured with. AppID comes from the settings' platform section; the
// rest are empty until scripts set them.
class WeChatConfig {
 public:
  std::string AppID;
  std::string AppSecret;
  std::string PartnerID;
  std::string PayKey;

  // The fields as one JSON object of strings, by name in declared order, without spaces.
  std::string ToJson() const;
  // The same with the secret fields (AppSecret, PayKey) left out, for the log.
  std::string ToLogText() const;
};

}  // namespace PlatformWork
