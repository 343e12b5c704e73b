/*
 * Assembles a new settings document in memory, section by section, and leaves writing it to the
 * caller. Sections whose class has a kSection constant are stored under that name.
 */
#include "SettingsTemplate.h"

#include <nlohmann/json.hpp>

#include <array>
#include <random>

#include "common/Settings.h"
#include "engine/Random.h"
#include "net/CipherSettings.h"
#include "net/NetSettings.h"
#include "platform/PlatformSettings.h"
#include "update/DownloadSettings.h"

namespace pack {

nlohmann::json NewSettings() {
  std::random_device device;
  std::array<uint8_t, 16> key{};
  // Each draw gives one key byte: the cast keeps the low 8 bits.
  for (auto& b : key) b = static_cast<uint8_t>(device());
  nlohmann::json settings;
  settings["scrambler_key"] = Settings::KeyToHex(key);
  engine::Random random;
  settings[DownloadSettings::kSection] = DownloadSettings::Generate(random);
  settings["cipher"] = NetFrameWork::CipherSettings::Generate(random);
  settings[NetFrameWork::NetSettings::kSection] = NetFrameWork::NetSettings::Generate();
  settings[PlatformSettings::kSection] = PlatformSettings::Placeholders();
  return settings;
}

}  // namespace pack
