/*
 * Builds the settings from the defaults and overwrites a field only once its value has passed the
 * kind and range checks, so a throw hands the caller no partly filled result. Generate writes the
 * same two keys from the same default constants.
 */
#include "net/NetSettings.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace NetFrameWork {

NetSettings NetSettings::FromJson(const nlohmann::json& section) {
  NetSettings settings;
  if (section.is_null()) return settings;
  if (!section.is_object()) throw std::runtime_error("settings: \"net\" must be an object");
  // 65537 is a 65535-byte payload plus its 2-byte length field.
  if (auto it = section.find("max_send_wait_bytes"); it != section.end()) {
    // Below one largest frame a payload the ring buffer cannot take at once could never wait.
    if (!it->is_number_integer() || it->get<int64_t>() < 65537 || it->get<int64_t>() > (int64_t{1} << 40)) {
      throw std::runtime_error("settings: \"net.max_send_wait_bytes\" must be an integer from 65537 to 2^40");
    }
    settings.max_send_wait_bytes = it->get<int64_t>();
  }
  if (auto it = section.find("handshake_timeout_seconds"); it != section.end()) {
    // The kind test comes first, since get<double>() on a string would throw the JSON library's
    // own error instead of this one.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 86400) {
      throw std::runtime_error("settings: \"net.handshake_timeout_seconds\" must be a number of seconds from 0 to 86400");
    }
    settings.handshake_timeout_seconds = it->get<double>();
  }
  return settings;
}

nlohmann::json NetSettings::Generate() {
  return nlohmann::json{{"max_send_wait_bytes", kDefaultMaxSendWaitBytes},
                        {"handshake_timeout_seconds", kDefaultHandshakeTimeoutSeconds}};
}

}  // namespace NetFrameWork
