#include "app/LuaBindings.h"

#include "script/State.h"
#include "script/lua_engine.h"

namespace app {

void RegisterAllBindings(script::State& state) {
  script::RegisterEngine(state);
}

}  // namespace app
