/*
 * Runs Lua for tests and turns script errors into returned text, with the trace below the message.
 */
#include "support/LuaTest.h"

#include "support/TestEngine.h"

namespace testing_support {

std::string RunLua(script::State& state, const std::string& code, const std::string& chunkName) {
  try {
    state.DoString(code, chunkName);
    return "";
  } catch (const script::Error& e) {
    std::string message = e.what();
    message.append(1, '\n').append(e.trace());
    return message;
  }
}

std::string RunLuaFile(script::State& state, const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return "no such file: " + file.string();
  // A leading "@" tells Lua that the chunk name is a file name, for its error messages.
  std::string chunk = "@";
  chunk.append(file.filename().string());
  return RunLua(state, ReadFile(file), chunk);
}

}  // namespace testing_support
