#include "platform/WeChatConfig.h"

#include <nlohmann/json.hpp>

namespace PlatformWork {

namespace {
// Text a script set may be any bytes: ill-formed UTF-8 goes out as U+FFFD, as in every other
// string that crosses to Java, so the record is always sent.
std::string Dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

std::string WeChatConfig::ToJson() const {
  nlohmann::ordered_json j;
  j["AppID"] = AppID;
  j["AppSecret"] = AppSecret;
  j["PartnerID"] = PartnerID;
  j["PayKey"] = PayKey;
  return Dump(j);
}

std::string WeChatConfig::ToLogText() const {
  nlohmann::ordered_json j;
  j["AppID"] = AppID;
  j["PartnerID"] = PartnerID;
  return Dump(j);
}

}  // namespace PlatformWork
