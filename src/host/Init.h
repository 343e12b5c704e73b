#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "host/LogCapture.h"
#include "script/Function.h"
#include "script/State.h"
#include "script/Table.h"

namespace engine {
class SceneObject;
}

// The host component and the program's entry point: runs the start-up sequence, creates the
// Lua host and the main script's entry points, drives the scripts' start, update, lateUpdate
// and ondestroy, turns focus, pause, platform messages and short right clicks into events,
// ticks the bridge every 60 seconds and writes the captured log lines each frame (LogCapture).
class Init : public engine::Component {
 public:
  static constexpr float GCInterval = 60.0f;

  void Start() override;  // the start-up sequence
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool isFocus) override;
  void OnApplicationPause(bool isPause) override;
  bool OnNativeMessage(std::string_view method, const std::string& text) override;

  // The native layer's messages (by method name) and the scripts' calls; the event channel
  // takes them whether or not an Init is there, or is being destroyed.
  static void onReceivePlatformMessage(const std::string& param);
  void DoInit();
  void OnInit();
  // The development mode with --watch: every loaded script whose file changed is run again
  // (LuaManager::ReloadModule), and the entry points are read again. A script that does not
  // compile or fails to run is logged once, with its file and line, and the old code stays.
  void ReloadChangedScripts();

  script::Function<void()> luaStart;
  script::Function<void()> luaUpdate;
  script::Function<void()> lateLuaUpdate;
  script::Function<void()> luaOnDestroy;
  script::State* luaEnv = nullptr;
  script::Table scriptEnv;
  bool luaStarted = false;
  float mouse_pressed_time = 0;

  static float lastGCTime;
  static script::Table config;
  static bool is_updating;

  // The steps of start-up that other parts of the host provide; each is a call here so that
  // the sequence reads in order. Replaceable for tests.
  struct StartupSteps {
    std::function<void()> prepareModules;                         // the current module is owned
    std::function<void(engine::SceneObject& canvas)> showSplash;   // a downloaded splash, if any
    std::function<void(engine::SceneObject& camera)> bindPlatform;  // the platform facade
    std::function<void(std::function<void()> onSettled)> checkLocalFiles;  // settles the data area
  };
  static StartupSteps& startupSteps();

 private:
  LogCapture* capture_ = nullptr;  // the engine's, from start-up on
};
