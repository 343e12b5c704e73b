#pragma once

namespace script {
class State;
}

// Binds the ui folder's script face: Utils (and, beside it, the capture classes).
void RegisterLuaUi(script::State& state);
