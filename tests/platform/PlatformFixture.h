#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/MultiPlatform.h"
#include "platform/PlatformBackend.h"
#include "platform/PlatformSettings.h"
#include "platform/lua_platform.h"
#include "script/State.h"
#include "script/Table.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"

namespace platform_test {

// A scene with the facade on the object "MainCamera" over a backend, bound as Instance, and a
// Lua state with the engine's and the platform's bindings where `P` is the facade.
class Facade {
 public:
  explicit Facade(std::shared_ptr<PlatformBackend> backend) {
    PlatformWork::MultiPlatform::Configure(PlatformSettings::FromJson(PlatformSettings::Placeholders()));
    engine::SceneObject& camera = e->scene().CreateObject("MainCamera");
    camera.SetTag("MainCamera");
    facade = &camera.AddComponent<PlatformWork::MultiPlatform>(std::move(backend));
    PlatformWork::MultiPlatform::Bind(camera);
    script::RegisterEngine(lua);
    RegisterLuaPlatform(lua);
    Run("P = PlatformWork.MultiPlatform.Instance");
  }

  // Runs a chunk; "" when it ran through, else the error.
  std::string Run(const std::string& code) { return testing_support::RunLua(lua, code); }
  // The value of a Lua expression as text (tostring), or the error it raised.
  std::string Eval(const std::string& expression) {
    const std::string error = Run("__result = tostring((" + expression + "))");
    return error.empty() ? lua.Globals().Get<std::string>("__result") : "error: " + error;
  }

  testing_support::TestEngine e;
  script::State lua;
  PlatformWork::MultiPlatform* facade = nullptr;
};

}  // namespace platform_test
