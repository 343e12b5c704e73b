#pragma once

#include "script/State.h"

// The update's script face: FileUpdateMgr, and the finished request its fetches hand to
// scripts.
void RegisterLuaUpdate(script::State& state);

// What the work of a background item finds in its own Lua state (the table `BackgroundWork`):
// no host object, only helpers that are safe on any thread. Asked on the main thread; the
// installer it gives holds the data area and the container limit of that moment.
script::State::Installer LuaUpdateWorkLibrary();
