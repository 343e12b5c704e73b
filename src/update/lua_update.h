#pragma once

namespace script {
class State;
}

// What the work of a background item finds in its own Lua state (the table `BackgroundWork`):
// no host object, only helpers that are safe on any thread.
void RegisterLuaUpdateWork(script::State& state);
