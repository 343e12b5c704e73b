#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The package's settings.json: configuration shared with the tools and the game server (the
// archive scrambler key, the network cipher's tables, limits). One JSON object; each
// subsystem reads its own section. Loaded once at start-up; a missing or malformed file stops
// start-up.
class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";

  // Parses and checks the text; throws std::runtime_error naming what is wrong.
  static Settings Parse(std::string_view text);
  // Reads settings.json from the package area.
  static Settings LoadFromPackage();
  // The settings in use by the running engine (Use installs them; a new engine has none).
  // Main thread only.
  static const Settings& Instance();
  static void Use(Settings settings);
  static bool loaded();

  const std::array<uint8_t, 16>& scramblerKey() const { return scramblerKey_; }
  // A subsystem's section, or null when the file has none.
  const nlohmann::json& Section(std::string_view name) const;
  // The whole object (null for settings that were never parsed).
  const nlohmann::json& json() const;

  // Text form of a key: 32 hex digits.
  static std::string KeyToHex(const std::array<uint8_t, 16>& key);
  static std::array<uint8_t, 16> KeyFromHex(std::string_view hex);

 private:
  // Shared and never changed after Parse, so copies of the settings stay cheap.
  std::shared_ptr<const nlohmann::json> json_;
  std::array<uint8_t, 16> scramblerKey_{};
};
