#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace pack {

// Builds one scrambled archive per .lua file below `source`: the script "main/lua/main"
// (from main/lua/main.lua) becomes the archive main/lua/main.vbn, stored under its lower-cased
// name in {package}/File/{platform}/. Returns how many scripts were packed.
size_t PackScripts(const std::filesystem::path& source, const std::filesystem::path& package, const std::string& platform,
                   const std::array<uint8_t, 16>& key);

// The platform folder for a --platform value ("Android", "iOS", "Windows", "OSX", "WebGL"; "none"
// or "Linux" for a Linux desktop, which has none); empty value: this machine's.
std::string PlatformFolder(const std::string& option);

// Loads the scrambler key of a settings.json file.
std::array<uint8_t, 16> KeyOf(const std::filesystem::path& settingsFile);
// Its download.max_container_bytes, the default when it has none.
uint64_t ContainerLimitOf(const std::filesystem::path& settingsFile);

}  // namespace pack
