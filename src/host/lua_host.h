#pragma once

namespace script {
class State;
}

// Binds the host folder's script face: Init's members for scripts, DESEncrypt, StringUtility
// and Config.
void RegisterLuaHost(script::State& state);
