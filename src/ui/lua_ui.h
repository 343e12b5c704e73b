#pragma once

namespace script {
class State;
}

// Binds the ui folder's script face: Utils and the capture classes, and the widgets.
void RegisterLuaUi(script::State& state);
