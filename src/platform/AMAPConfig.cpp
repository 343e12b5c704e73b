#include "platform/AMAPConfig.h"

#include <nlohmann/json.hpp>

namespace PlatformWork {

std::string AMAPConfig::ToJson() const {
  nlohmann::ordered_json j;
  j["AmapKeyIOS"] = AmapKeyIOS;
  j["AmapKeyAndroid"] = AmapKeyAndroid;
  return j.dump();
}

std::string AMAPConfig::ToLogText() const { return nlohmann::ordered_json::object().dump(); }

}  // namespace PlatformWork
