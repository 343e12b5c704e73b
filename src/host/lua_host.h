#pragma once

namespace script {
class State;
}

// Binds the host folder's script face: StringUtility, Config (and the engine vectors their
// results use, when the engine has not bound them).
void RegisterLuaHost(script::State& state);
