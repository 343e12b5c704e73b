/*
 * Runs the program from its arguments to its exit code. Requests that need no game (help, version,
 * API files) are answered first; then the window is opened, the settings are handed to the
 * subsystems, the scene is built and the frames run. Failures end with a code for their stage: 2
 * for the arguments, 1 for the API files, 3 for the settings and start-up, 4 for a platform lost
 * during the run. Otherwise the engine's own exit code is returned.
 */
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Connections.h"
#include "app/FirstScene.h"
#include "app/LuaApi.h"
#include "app/LuaBindings.h"
#include "common/Settings.h"
#include "engine/Engine.h"
#include "engine/JavaPlayer.h"
#include "engine/JavaVm.h"
#include "engine/SdlPlatform.h"
#include "host/LuaManager.h"
#include "host/ScriptFolder.h"
#include "net/CDefNetCryptKey.h"
#include "net/CipherSettings.h"
#include "platform/MultiPlatform.h"
#include "platform/PlatformBackend.h"
#include "platform/PlatformSettings.h"
#include "net/NetSettings.h"
#include "update/DownloadSettings.h"
#include "update/IOManager.h"

int main(int argc, char** argv) {
  std::string error;
  auto cl = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!cl) {
    std::fprintf(stderr, "outpost: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (cl->help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  if (cl->version) {
    std::printf("%s\n", app::VersionText().c_str());
    return 0;
  }

  engine::EngineOptions options;
  options.dataPath = cl->dataPath;
  options.packagePath = cl->packagePath;
  engine::Engine engine(options);
  engine.application().SetVersion(app::Version());
  engine.log().Info(std::string("outpost ") + app::Version());
  // Placed after the engine exists, so that a failure reaches its log, and before the window and
  // settings, so that the files can be written without either.
  if (!cl->luaApiPath.empty() || !cl->luaReferencePath.empty()) {
    try {
      app::WriteLuaApi(cl->luaApiPath, cl->luaReferencePath);
    } catch (const std::exception& e) {
      engine.log().Error(e.what());
      return 1;
    }
    return 0;
  }
  engine::SdlPlatform::Options window;
  window.headless = cl->headless;
  engine::SdlPlatform platform(engine, window);
  platform.Attach();
  engine.log().Info(platform.hasWindow() ? "window open, renderer " + platform.rendererName() : "running headless");

  try {
    // Must come first in this block, because the sections below are read through
    // Settings::Instance().
    Settings::Use(Settings::LoadFromPackage());
    NetFrameWork::CDefNetCryptKey::Configure(NetFrameWork::CipherSettings::FromJson(Settings::Instance().Section("cipher")));
    const nlohmann::json& download = Settings::Instance().Section(DownloadSettings::kSection);
    // Without this section neither the download settings nor the body limit is touched, so both
    // keep what they had.
    if (!download.is_null()) {
      const DownloadSettings settings = DownloadSettings::FromJson(download);
      IOManager::Instance().SetDownloadSettings(settings);
      engine.webRequests().SetBodyLimit(settings.max_response_bytes);
    }
    NetFrameWork::NetSettings::FromJson(Settings::Instance().Section(NetFrameWork::NetSettings::kSection));  // the driver reads it
    PlatformWork::MultiPlatform::Configure(
        PlatformSettings::FromJson(Settings::Instance().Section(PlatformSettings::kSection)));
    // Android runs the program in SDL's VM; a desktop has one only when asked for.
    if (!cl->javaClassPath.empty()) {
      engine::JavaVm::Options java;
      java.classPath = {cl->javaClassPath};
      engine::JavaVm::Create(java);
      // The natives can be registered only once a VM exists, hence after Create here and after the
      // null test in the other branch.
      engine::JavaPlayer::RegisterNatives();
    } else if (engine::JavaVm::FromPlatform() != nullptr) {
      engine::JavaPlayer::RegisterNatives();
    }
    // The development mode (only development builds parse --scripts).
    if (!cl->scriptsPath.empty()) {
      // Made absolute so that a later change of the working directory does not move it, and so
      // that the log names the full folder.
      const std::string folder = std::filesystem::absolute(cl->scriptsPath).lexically_normal().string();
      LuaManager::SetScriptFolder(std::make_shared<ScriptFolder>(folder, cl->watch));
      engine.log().Info("scripts from the files below " + folder + (cl->watch ? ", reloaded when they change" : "") +
                        " (development mode)");
    }
  } catch (const std::exception& e) {
    engine.log().Error(std::string("cannot start: ") + e.what());
    return 3;
  }
  engine.application().SetBatchMode(!platform.hasWindow());
  // The installer and the connections are in place before the scene, since BuildFirstScene adds
  // the Init component, whose start-up steps ConnectSubsystems fills in.
  LuaManager::SetBindingsInstaller(&app::RegisterAllBindings);
  app::ConnectSubsystems();
  app::BuildFirstScene(engine, PlatformBackend::Choose(app::kCameraObject));
  try {
    // A negative count (the default -1) leaves the end to the quit request, the screenshot or a
    // lost platform; with 0 the body does not run.
    for (long long frame = 0; cl->frames < 0 || frame < cl->frames; ++frame) {
      // `frame` counts from 0 and screenshotFrame from 1, so the default 120 is met at frame 119.
      // An unset value of 0 is not met at all.
      const bool screenshot = frame + 1 == cl->screenshotFrame;
      // Saved as this frame ends, whatever the scripts draw or ask for later.
      if (screenshot) engine.graphics().CaptureScreenshot(cl->screenshot);
      engine.loop().RunFrame(cl->fixedDelta);
      if (screenshot) {
        engine.log().Info("screenshot of frame " + std::to_string(frame + 1) + " saved as " + cl->screenshot);
        break;
      }
      // Asked after the frame, so the frame in which a script quits still runs to its end.
      if (engine.application().quitRequested()) break;
      // Only real-time runs are paced; with a fixed step the frames follow one another as fast as
      // their work allows.
      if (cl->fixedDelta <= 0) engine.loop().Pace();
    }
  } catch (const engine::PlatformLost& e) {
    engine.log().Error(std::string("the platform is gone, the run ends: ") + e.what());
    return 4;
  }
  return engine.application().exitCode();
}
