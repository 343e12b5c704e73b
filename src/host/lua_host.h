#pragma once

namespace script {
class State;
}

// Binds the host's script face: Init's members for scripts and DESEncrypt.
void RegisterLuaHost(script::State& state);
