/*
 * Brings up the engine settings, asset bundles and Lua scripts, then forwards frame, focus, pause
 * and platform events to Lua. Control goes from Start through DoInit to the checkLocalFiles step,
 * whose callback runs OnInit; only then are the script functions known. The first Update that
 * finds luaStart calls it once, and luaUpdate and the timed Tick follow from then on. Changed
 * script files are picked up at the beginning of Update, before script code of that frame runs.
 */
#include "host/Init.h"

#include <filesystem>

#include <fmt/format.h>

#include "bundles/AssetBundleMgr.h"
#include "bundles/AssetBundleUtility.h"
#include "common/DESEncrypt.h"
#include "engine/Engine.h"
#include "engine/ScriptReset.h"
#include "host/LuaManager.h"
#include "host/ScriptFolder.h"
#include "platform/MultiPlatform.h"

float Init::lastGCTime = 0;
script::Table Init::config;
bool Init::is_updating = false;

namespace {
engine::Engine& E() { return engine::Engine::Current(); }
float EngineTime() { return static_cast<float>(E().time().time()); }
}  // namespace

// Returns the one shared set by reference, so a caller can replace single steps; a replacement
// must be in place before Start reaches that step.
Init::StartupSteps& Init::startupSteps() {
  static StartupSteps steps{
      [] { AssetBundleMgr::Prepare(); },
      // No downloaded splash is shown: the canvas keeps the splash it was built with.
      [](engine::SceneObject&) {},
      [](engine::SceneObject& camera) { PlatformWork::MultiPlatform::Bind(camera); },
      // The data area is taken as it is, and start-up goes on at once.
      [](std::function<void()> onSettled) { onSettled(); },
  };
  return steps;
}

void Init::Start() {
  engine::Engine& e = E();
  // These members are static and outlast an Init object, so the timer is set back for each start.
  lastGCTime = 0;
  // The scripts' slots in Init belong to one Lua state.
  engine::ScriptReset::Register("Init", [] {
    config = {};
    is_updating = false;
  });
  e.log().Info("砺锋纪，启动！");
  e.screen().SetTargetFrameRate(60);
  e.screen().SetSleepTimeout(engine::Screen::kNeverSleep);
  e.screen().SetAutorotateToPortrait(false);
  e.screen().SetAutorotateToPortraitUpsideDown(false);
  e.screen().SetAutorotateToLandscapeLeft(true);
  e.screen().SetAutorotateToLandscapeRight(true);
  e.screen().SetOrientation(engine::ScreenOrientation::AutoRotation);
  e.threadPool().SetBounds(50, 100);
  DESEncrypt::Init();
  capture_ = &e.subsystems().Get<LogCapture>();
  // Capture begins before the start-up steps, so that what they log is included.
  capture_->Start();
  startupSteps().prepareModules();

  engine::SceneObject* canvas = e.scene().FindWithTag("Canvas");
  // The splash step needs both the canvas and the logo bundle on disk. Without either, the bundle
  // manager is first initialised in OnInit.
  if (canvas != nullptr && std::filesystem::exists(AssetBundleUtility::GetAssetBundleFolder() + "/main/ui/login/logo.vbn")) {
    AssetBundleMgr::Init();
    startupSteps().showSplash(*canvas);
  }
  DoInit();
}

void Init::DoInit() {
  if (engine::SceneObject* camera = E().scene().FindWithTag("MainCamera")) startupSteps().bindPlatform(*camera);
  // The step decides when to call back, perhaps much later, so this object must still exist then.
  startupSteps().checkLocalFiles([this] { OnInit(); });
}

void Init::OnInit() {
  // Numbers and dates are formatted without the C locale throughout (fmt, from_chars): the
  // "en-us" culture holds on every device with no culture to set.
  E().input().SetMultiTouchEnabled(true);
  AssetBundleMgr::Init();
  LuaManager& manager = LuaManager::Instance();
  luaEnv = manager.luaEnv();
  // Runs the main script and fills scriptEnv, from which the entry points are looked up again
  // after a reload.
  LuaManager::EntryPoints entry = manager.RunMainEntry(scriptEnv);
  luaStart = std::move(entry.start);
  luaUpdate = std::move(entry.update);
  lateLuaUpdate = std::move(entry.lateUpdate);
  luaOnDestroy = std::move(entry.ondestroy);
}

void Init::ReloadChangedScripts() {
  ScriptFolder* folder = LuaManager::scriptFolder();
  // Returns before TakeChanges, so nothing is taken while there is no Lua environment to load it
  // into.
  if (folder == nullptr || !folder->watching() || luaEnv == nullptr) return;
  engine::Log& log = E().log();
  bool reloaded = false;
  for (const ScriptFolder::Change& change : folder->TakeChanges()) {
    const std::string file = change.file.string();
    // Each failure below skips only its own module; the other changes are still tried.
    if (change.gone) {
      log.Warning(fmt::format("{} is gone: {} keeps the code it has", file, change.module));
      continue;
    }
    std::string source;
    try {
      source = ScriptFolder::Read(change.file);
    } catch (const std::exception& e) {
      log.Error(fmt::format("{} not reloaded: {}", change.module, e.what()));
      continue;
    }
    // Compiled as require compiles it, with the module's name; the message names the file.
    std::string problem = luaEnv->SyntaxError(source, "@" + change.module);
    if (!problem.empty()) {
      if (problem.starts_with(change.module + ":")) problem = file + problem.substr(change.module.size());
      log.Error(fmt::format("{} not reloaded, the old code keeps running: {}", change.module, problem));
      continue;
    }
    // Source that compiles can still fail when it runs, hence a second check after the syntax
    // test.
    try {
      LuaManager::Instance().ReloadModule(change.module);
      reloaded = true;
      log.Info(fmt::format("reloaded {} from {}", change.module, file));
    } catch (const script::Error& e) {
      log.Exception(fmt::format("{} not reloaded, the old code keeps running: {}", change.module, e.what()), e.trace());
    }
  }
  if (!reloaded) return;
  // The stored functions are still the old ones, so they are fetched again after at least one
  // reload.
  LuaManager::EntryPoints entry = LuaManager::Instance().EntryPointsOf(scriptEnv);
  // A new start function matters only while the old one has not run; start is not repeated after a
  // reload.
  if (!luaStarted) luaStart = std::move(entry.start);
  luaUpdate = std::move(entry.update);
  lateLuaUpdate = std::move(entry.lateUpdate);
  luaOnDestroy = std::move(entry.ondestroy);
}

void Init::Update() {
  ReloadChangedScripts();
  if (!luaStarted && luaStart) {
    // Set before the call, so a start function that throws is not run again on the next frame.
    luaStarted = true;
    luaStart();
  }
  if (luaStarted) {
    if (luaUpdate) luaUpdate();
    // The interval is measured from the last Tick, and the static timer is renewed even when there
    // is no environment.
    if (EngineTime() - lastGCTime > GCInterval) {
      if (luaEnv != nullptr) luaEnv->Tick();
      lastGCTime = EngineTime();
    }
    const engine::Input& input = E().input();
    if (input.GetMouseButtonDown(1)) mouse_pressed_time = EngineTime();
    if (input.GetMouseButtonUp(1)) {
      const float held = EngineTime() - mouse_pressed_time;
      // Only a short press counts as a click, and the limit follows the time scale: at 1 a press
      // of 0.15 is sent and one of 0.25 is not, while at 0.5 the limit is 0.1.
      if (static_cast<double>(held) < 0.2 * static_cast<double>(static_cast<float>(E().time().timeScale()))) {
        LuaManager::SendEventToLua("EVENT_RIGHT_MOUSE_PRESSED");
      }
    }
  }
  // Comes last, so lines logged by this frame's update are flushed with it.
  if (capture_ != nullptr) capture_->Flush();
}

void Init::LateUpdate() {
  if (lateLuaUpdate) lateLuaUpdate();
}

void Init::OnDestroy() {
  // A destructor does the clean-up, so the script functions are released even when an exception
  // from luaOnDestroy unwinds through here. It must be declared before that call.
  struct Cleanup {
    Init& self;
    ~Cleanup() {
      self.luaOnDestroy = {};
      self.luaStart = {};
      self.luaUpdate = {};
      self.scriptEnv = {};
      // ondestroy's lines reach the file now; later ones when the engine shuts down.
      if (self.capture_ != nullptr) self.capture_->Flush();
    }
  } cleanup{*this};
  if (luaOnDestroy) luaOnDestroy();
}

void Init::OnApplicationFocus(bool isFocus) { LuaManager::SendEventToLua("EVENT_APP_FOCUS", isFocus); }
void Init::OnApplicationPause(bool isPause) { LuaManager::SendEventToLua("EVENT_APP_PAUSE", isPause); }
void Init::onReceivePlatformMessage(const std::string& param) {
  LuaManager::SendEventToLua("EVENT_RECEIVE_PLATFORM_MSG", param);
}

// Returns false for an unknown method, which tells the caller that the message was not handled
// here.
bool Init::OnNativeMessage(std::string_view method, const std::string& text) {
  if (method != "onReceivePlatformMessage") return false;
  onReceivePlatformMessage(text);
  return true;
}
