#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

// The "platform" section of the package's settings.json: the Java class of the game's Android
// activity and the outside services' identifiers and keys. The keys are secrets: an error
// names the field, never its value, and nothing logs them.
struct PlatformSettings {
  static constexpr const char* kSection = "platform";

  std::string activity_name;     // a Java class name, "com.tarnvel.qk_7m.MainActivity"
  std::string wechat_app_id;     // two letters and 16 lower-case hexadecimal digits
  std::string amap_key_ios;      // 32 lower-case hexadecimal digits
  std::string amap_key_android;  // 32 lower-case hexadecimal digits

  // Every field is required; a missing or malformed one throws, naming it.
  static PlatformSettings FromJson(const nlohmann::json& section);
  // A section with the activity's name and placeholders of the right form for the services'
  // identifier and keys, to be replaced by the real ones.
  static nlohmann::json Placeholders();
};
