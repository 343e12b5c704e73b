#pragma once

namespace script {
class State;
}

// Binds the ui folder's script face.
void RegisterLuaUi(script::State& state);
