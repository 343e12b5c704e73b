#include "platform/AMAPConfig.h"

#include <nlohmann/json.hpp>

namespace PlatformWork {

namespace {
// Text a script set may be any bytes: ill-formed UTF-8 goes out as U+FFFD, as in every other
// string that crosses to Java, so the record is always sent.
std::string Dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

std::string AMAPConfig::ToJson() const {
  nlohmann::ordered_json j;
  j["AmapKeyIOS"] = AmapKeyIOS;
  j["AmapKeyAndroid"] = AmapKeyAndroid;
  return Dump(j);
}

std::string AMAPConfig::ToLogText() const { return Dump(nlohmann::ordered_json::object()); }

}  // namespace PlatformWork
