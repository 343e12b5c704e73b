#pragma once
#include <filesystem>
#include <string>

#include "script/State.h"

namespace testing_support {

// Runs a chunk of Lua in the state; returns the error message, or "" when it ran through.
// Script-face tests assert in Lua (assert(...)) and check the returned text is empty.
std::string RunLua(script::State& state, const std::string& code, const std::string& chunkName = "test");
// The same for a .lua file (tests keep longer script-face tests beside their C++ tests).
std::string RunLuaFile(script::State& state, const std::filesystem::path& file);

}  // namespace testing_support
