#include "support/LuaTest.h"

#include "support/TestEngine.h"

namespace testing_support {

std::string RunLua(script::State& state, const std::string& code, const std::string& chunkName) {
  try {
    state.DoString(code, chunkName);
    return "";
  } catch (const script::Error& e) {
    return std::string(e.what()) + "\n" + e.trace();
  }
}

std::string RunLuaFile(script::State& state, const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return "no such file: " + file.string();
  return RunLua(state, ReadFile(file), "@" + file.filename().string());
}

}  // namespace testing_support
