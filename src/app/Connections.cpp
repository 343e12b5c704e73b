/*
 * Installs the callbacks that lead from one subsystem into another; the start-up check, the script
 * host calls and the module check look up their target when they run, not when they are installed.
 */
#include "app/Connections.h"

#include <optional>

#include "bundles/AssetBundleMgr.h"
#include "host/Init.h"
#include "host/LuaManager.h"
#include "net/BinaryDataReader.h"
#include "update/FileLocalMgr.h"
#include "update/FileUpdateMgr.h"

namespace app {

void ConnectSubsystems() {
  Init::startupSteps().checkLocalFiles = [](std::function<void()> onSettled) {
    FileLocalMgr::Instance().Init(std::move(onSettled));
  };
  FileUpdateMgr::Instance().SetScriptHost({[] { LuaManager::Instance().LoadConfig(); },
                                           [](bool updating) { Init::is_updating = updating; }});
  // A module's check passes its name and no address, unlike a script, which may give one.
  AssetBundleMgr::SetUpdateCheck([](const std::string& module) { FileUpdateMgr::Instance().CheckUpdate(std::nullopt, module); });
  FileUpdateMgr::Instance().SetReplayReader([](std::vector<uint8_t> bytes, const std::function<void()>& whileLoaded) {
    // Freed however the scripts' handler ends.
    struct Loaded {
      explicit Loaded(std::vector<uint8_t> b) { BinaryDataReader::LoadData(std::move(b)); }
      ~Loaded() { BinaryDataReader::FreeData(); }
    } loaded(std::move(bytes));
    // The bytes can be read through BinaryDataReader only until this call returns, so a handler
    // must finish its reading inside it.
    whileLoaded();
  });
}

}  // namespace app
