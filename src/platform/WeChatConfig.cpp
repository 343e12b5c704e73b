#include "platform/WeChatConfig.h"

#include <nlohmann/json.hpp>

namespace PlatformWork {

std::string WeChatConfig::ToJson() const {
  nlohmann::ordered_json j;
  j["AppID"] = AppID;
  j["AppSecret"] = AppSecret;
  j["PartnerID"] = PartnerID;
  j["PayKey"] = PayKey;
  return j.dump();
}

std::string WeChatConfig::ToLogText() const {
  nlohmann::ordered_json j;
  j["AppID"] = AppID;
  j["PartnerID"] = PartnerID;
  return j.dump();
}

}  // namespace PlatformWork
