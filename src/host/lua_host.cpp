#include "host/lua_host.h"

#include <string>

#include "engine/Engine.h"
#include "host/DESEncrypt.h"
#include "host/Init.h"
#include "script/Binder.h"

namespace {

// Init.Log joins its arguments' text forms with ", " and keeps nothing: a hook that
// produces no output.
int InitLog(lua_State* L) {
  std::string joined;
  for (int i = 1; i <= lua_gettop(L); ++i) {
    size_t len = 0;
    const char* s = luaL_tolstring(L, i, &len);
    if (i > 1) joined += ", ";
    joined.append(s, len);
    lua_pop(L, 1);
  }
  return 0;
}

// The platform message reaches the host component, wherever scripts call it from.
void ReceivePlatformMessage(const std::string& param) {
  for (engine::SceneObject* o : engine::Engine::Current().scene().roots()) {
    if (auto* init = o->GetComponent<Init>()) {
      init->onReceivePlatformMessage(param);
      return;
    }
  }
}

// Lua strings cannot change in place: the scrambled bytes come back as a new string.
script::Bytes Scramble(script::Bytes bytes) { return DESEncrypt::DesEncrypt(bytes); }

}  // namespace

void RegisterLuaHost(script::State& state) {
  script::Binder b(state);
  b.Class<Init>("Init")
      .StaticMethod<&ReceivePlatformMessage>("onReceivePlatformMessage")
      .RawStatic("Log", &InitLog)
      .StaticProperty<&Init::config>("config")
      .StaticProperty<&Init::is_updating>("is_updating");
  b.Class<DESEncrypt>("DESEncrypt")
      .StaticMethod<static_cast<void (*)()>(&DESEncrypt::Init)>("Init")
      .StaticMethod<&Scramble>("DesEncrypt")
      .StaticMethod<&Scramble>("DesDecrypt");
}
