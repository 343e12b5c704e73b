#pragma once

namespace script {
class State;
}

// Binds the map folder's script face: Vector2Int, RectInt and TroopPathFinder.
void RegisterLuaMap(script::State& state);
