/*
 * Reads the download limits and the optional public key from a settings section and writes a fresh
 * section. A wrong value throws instead of falling back to a default.
 */
#include "update/DownloadSettings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/Random.h"
#include "manifest/ManifestSignature.h"

namespace {
// Leaves the limit untouched when the field is absent. Zero, -5, 2.0 and "5" all throw, since none
// is a positive unsigned integer in the JSON.
void ReadLimit(const nlohmann::json& section, const char* name, uint64_t& limit) {
  auto it = section.find(name);
  if (it == section.end()) return;
  if (!it->is_number_unsigned() || it->get<uint64_t>() == 0) {
    throw std::runtime_error(std::string("settings: \"download.") + name + "\" must be a positive integer");
  }
  limit = it->get<uint64_t>();
}
}  // namespace

DownloadSettings DownloadSettings::FromJson(const nlohmann::json& section) {
  if (!section.is_object()) throw std::runtime_error("settings: \"download\" must be an object");
  DownloadSettings settings;
  ReadLimit(section, "max_container_bytes", settings.max_container_bytes);
  ReadLimit(section, "max_response_bytes", settings.max_response_bytes);
  // The key is checked when the settings load, so a mistyped one is reported here and not during
  // an update.
  if (auto it = section.find("update_public_key"); it != section.end()) {
    if (!it->is_string() || !ManifestSignature::IsPublicKey(it->get<std::string>())) {
      throw std::runtime_error("settings: \"download.update_public_key\" must be 64 hexadecimal digits (an Ed25519 public key)");
    }
    settings.update_public_key = it->get<std::string>();
  }
  return settings;
}

// The key is left out, so a generated section reads back with an empty one.
nlohmann::json DownloadSettings::Generate(engine::Random& /*random*/) {
  // Nothing secret here: a fresh section is the default limit, written out so it can be edited.
  return nlohmann::json{{"max_container_bytes", kDefaultMaxContainerBytes},
                        {"max_response_bytes", kDefaultMaxResponseBytes}};
}
