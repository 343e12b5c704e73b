/*
 * Turns the package's settings text into a checked Settings object and keeps the installed one
 * with the running engine. LoadFromPackage reads the bytes and passes them to Parse, which rejects
 * bad JSON or a bad key before it builds the object. Use then stores the result among the engine's
 * subsystems, where Instance and loaded look it up through Current. Until Use has run, Instance
 * throws, while loaded just answers false.
 */
#include "common/Settings.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

#include "engine/Engine.h"

namespace {
// The running engine's settings.
struct SettingsInUse {
  std::optional<Settings> settings;
};
// Null covers both no running engine and an engine without the holder; a holder may still be
// empty, so callers test the optional as well.
const std::optional<Settings>* Current() {
  engine::Engine* e = engine::Engine::TryCurrent();
  if (e == nullptr) return nullptr;
  const SettingsInUse* in = e->subsystems().Find<SettingsInUse>();
  return in == nullptr ? nullptr : &in->settings;
}
// Gives Section and json something to refer to when there is no value; it is static because they
// return references.
const nlohmann::json& Null() {
  static const nlohmann::json none;
  return none;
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
    // The first digit is the high half: "a3" gives 10 * 16 + 3 = 163.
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
  // With exceptions off, bad text gives a discarded value, so the failure leaves as a
  // std::runtime_error, the type LoadFromPackage catches to add the path.
  auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(text, nullptr, false));
  if (json->is_discarded()) throw std::runtime_error("settings.json is not valid JSON");
  if (!json->is_object()) throw std::runtime_error("settings.json must hold a JSON object");
  auto key = json->find("scrambler_key");
  if (key == json->end() || !key->is_string()) throw std::runtime_error("settings.json has no \"scrambler_key\"");
  Settings s;
  s.scramblerKey_ = KeyFromHex(key->get<std::string>());
  s.json_ = std::move(json);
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
  const std::optional<Settings>* current = Current();
  if (current == nullptr || !*current) throw std::logic_error("settings used before they were loaded");
  return **current;
}

void Settings::Use(Settings settings) {
  engine::Engine::Current().subsystems().Get<SettingsInUse>().settings = std::move(settings);
}

bool Settings::loaded() {
  const std::optional<Settings>* current = Current();
  return current != nullptr && current->has_value();
}

const nlohmann::json& Settings::json() const { return json_ ? *json_ : Null(); }

const nlohmann::json& Settings::Section(std::string_view name) const {
  const nlohmann::json& all = json();
  // find on a null value gives end(), so unparsed settings also answer null here.
  auto it = all.find(name);
  return it == all.end() ? Null() : *it;
}
