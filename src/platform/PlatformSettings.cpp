/*
 * Turns the JSON section into a filled struct or an exception. FromJson checks the shape of the
 * section itself, then passes each field with its pattern to Field, which stops at the first bad
 * one. Placeholders builds a section whose values match those same patterns, so the two must
 * change together.
 */
#include "platform/PlatformSettings.h"

#include <nlohmann/json.hpp>

#include <regex>
#include <stdexcept>

namespace {

std::string Field(const nlohmann::json& section, const char* name, const std::regex& form, const char* formText) {
  const std::string where = std::string("settings: \"") + PlatformSettings::kSection + "." + name + "\"";
  auto it = section.find(name);
  if (it == section.end()) throw std::runtime_error(where + " is missing");
  // The type test comes first because get_ref throws the JSON library's own error on a non-string.
  // regex_match needs the whole string to fit, so a key of 31 or 33 digits fails.
  if (!it->is_string() || !std::regex_match(it->get_ref<const std::string&>(), form)) {
    throw std::runtime_error(where + " must be " + formText);
  }
  return it->get<std::string>();
}

}  // namespace

PlatformSettings PlatformSettings::FromJson(const nlohmann::json& section) {
  if (section.is_null()) throw std::runtime_error(std::string("settings: the \"") + kSection + "\" section is missing");
  if (!section.is_object()) throw std::runtime_error(std::string("settings: \"") + kSection + "\" must be an object");
  // Compiled once, on the first call. Each dot must be followed by another identifier, so "a.b"
  // passes while "a..b" and "a." do not.
  static const std::regex javaClass(R"([A-Za-z_$][A-Za-z0-9_$]*(\.[A-Za-z_$][A-Za-z0-9_$]*)*)");
  static const std::regex appId("[A-Za-z]{2}[0-9a-f]{16}");
  static const std::regex key("[0-9a-f]{32}");
  PlatformSettings s;
  s.activity_name = Field(section, "activity_name", javaClass, "a Java class name");
  s.wechat_app_id = Field(section, "wechat_app_id", appId, "two letters and 16 lower-case hexadecimal digits");
  s.amap_key_ios = Field(section, "amap_key_ios", key, "32 lower-case hexadecimal digits");
  s.amap_key_android = Field(section, "amap_key_android", key, "32 lower-case hexadecimal digits");
  return s;
}

nlohmann::json PlatformSettings::Placeholders() {
  return nlohmann::json{{"activity_name", "com.tarnvel.qk_7m.MainActivity"},
                        {"wechat_app_id", "wx" + std::string(16, '0')},
                        {"amap_key_ios", std::string(32, '0')},
                        {"amap_key_android", std::string(32, '0')}};
}
