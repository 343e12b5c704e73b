#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/LuaBindings.h"
#include "common/DESEncrypt.h"
#include "common/Settings.h"
#include "engine/Archive.h"
#include "host/Init.h"
#include "host/LuaManager.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"

namespace host_test {

inline const DESEncrypt::Key kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The scripts of a test game, written as scrambled archives into the package or data area
// the way outpost-pack writes them (the platform folder is empty on a Linux desktop).
inline void WriteScript(const std::filesystem::path& root, const std::string& name, const std::string& source,
                        const DESEncrypt::Key& key = kKey) {
  engine::ArchiveWriter writer;
  writer.AddText(name, source);
  std::vector<uint8_t> bytes = writer.Finish();
  DESEncrypt::Apply(bytes.data(), bytes.size(), key);
  std::string file = name + ".vbn";
  for (auto& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  testing_support::WriteFile(root / "File" / "" / file,
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A main script that records the entry calls and every event in the global `calls`.
inline const char* kRecordingMain = R"lua(
calls = {}
local function note(s) calls[#calls + 1] = s end
function start() note("start") end
function update() note("update") end
function lateUpdate() note("late") end
function ondestroy() note("ondestroy") end
function onevent(name, ...)
  local parts = { name }
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  note(table.concat(parts, " "))
end
function __require(name) package.loaded[name] = nil; configured = require(name) end
)lua";

// One run of the host: an engine, the first scene's objects and Init, with a fresh Lua state.
class HostRun {
 public:
  explicit HostRun(const std::filesystem::path& dataDir = {}) : engine_(dataDir) {
    Settings::Use(Settings::Parse(R"({"scrambler_key": ")" + Settings::KeyToHex(kKey) + R"("})"));
    LuaManager::SetBindingsInstaller(&app::RegisterAllBindings);
    LuaManager::SetScriptFolder(nullptr);  // the archives, as in a package for players
    LuaManager::Instance().Restart();
  }

  testing_support::TestEngine& engine() { return engine_; }
  const std::filesystem::path& packageDir() const { return engine_.packageDir(); }
  const std::filesystem::path& dataDir() const { return engine_.dataDir(); }

  // Builds the first scene; Init starts in the next frame.
  Init& BuildScene() {
    auto& scene = engine_->scene();
    scene.CreateObject("Canvas").SetTag("Canvas");
    scene.CreateObject("MainCamera").SetTag("MainCamera");
    init_ = &scene.CreateObject("Init").AddComponent<Init>();
    return *init_;
  }

  // Lua's view: evaluates `expression` in the global environment and returns it as text.
  std::string Eval(const std::string& expression) {
    script::State& s = *LuaManager::Instance().luaEnv();
    s.DoString("__result = tostring(" + expression + ")", "eval");
    return s.Globals().Get<std::string>("__result");
  }
  std::string Calls() { return Eval("table.concat(calls or {}, ',')"); }

 private:
  testing_support::TestEngine engine_;
  Init* init_ = nullptr;
};

}  // namespace host_test
