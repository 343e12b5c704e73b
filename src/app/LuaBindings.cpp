/*
 * Gives a script state the whole script API by calling each subsystem's registration in turn.
 */
#include "app/LuaBindings.h"

#include "bundles/lua_bundles.h"
#include "host/lua_host.h"
#include "map/lua_map.h"
#include "net/lua_net.h"
#include "platform/lua_platform.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "ui/lua_ui.h"
#include "update/lua_update.h"

namespace app {

// Folders in dependency order, so the API reference is too.
void RegisterAllBindings(script::State& state) {
  script::RegisterEngine(state);
  RegisterLuaBundles(state);
  RegisterLuaUpdate(state);
  RegisterLuaPlatform(state);
  RegisterLuaNet(state);
  RegisterLuaMap(state);
  RegisterLuaUi(state);
  RegisterLuaHost(state);
  // Handed over as a function and not run here: a background state gets its library when the
  // installer is applied to it, as WriteLuaApi does.
  state.SetWorkerLibrary(&LuaUpdateWorkLibrary);
}

}  // namespace app
