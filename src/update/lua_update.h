#pragma once

namespace script {
class State;
}

// Binds the update's script face: FileUpdateMgr, and the finished request its fetches hand
// to scripts.
void RegisterLuaUpdate(script::State& state);
