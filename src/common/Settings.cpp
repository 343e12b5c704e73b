#include "common/Settings.h"

#include <optional>
#include <stdexcept>

#include "engine/Engine.h"

namespace {
std::optional<Settings>& Current() {
  static std::optional<Settings> current;
  return current;
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::array<uint8_t, 16> Settings::KeyFromHex(std::string_view hex) {
  if (hex.size() != 32) throw std::runtime_error("scrambler_key must be 32 hexadecimal digits (16 bytes)");
  std::array<uint8_t, 16> key{};
  for (size_t i = 0; i < 16; ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) throw std::runtime_error("scrambler_key must be 32 hexadecimal digits (16 bytes)");
    key[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return key;
}

std::string Settings::KeyToHex(const std::array<uint8_t, 16>& key) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : key) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

Settings Settings::Parse(std::string_view text) {
  Settings s;
  s.json_ = nlohmann::json::parse(text, nullptr, false);
  if (s.json_.is_discarded()) throw std::runtime_error("settings.json is not valid JSON");
  if (!s.json_.is_object()) throw std::runtime_error("settings.json must hold a JSON object");
  auto key = s.json_.find("scrambler_key");
  if (key == s.json_.end() || !key->is_string()) throw std::runtime_error("settings.json has no \"scrambler_key\"");
  s.scramblerKey_ = KeyFromHex(key->get<std::string>());
  return s;
}

Settings Settings::LoadFromPackage() {
  const auto& package = engine::Engine::Current().packageFiles();
  auto bytes = package.Read(kFileName);
  if (!bytes) throw std::runtime_error("no " + package.FullPath(kFileName));
  try {
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(package.FullPath(kFileName) + ": " + e.what());
  }
}

const Settings& Settings::Instance() {
  if (!Current()) throw std::logic_error("settings used before they were loaded");
  return *Current();
}

void Settings::Use(Settings settings) { Current() = std::move(settings); }
bool Settings::loaded() { return Current().has_value(); }

const nlohmann::json& Settings::Section(std::string_view name) const {
  static const nlohmann::json none;
  auto it = json_.find(name);
  return it == json_.end() ? none : *it;
}
