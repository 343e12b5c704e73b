#pragma once

namespace script {
class State;
}

// Binds the map folder's script face: Vector2Int, RectInt, TroopPathFinder and the map's
// drawing (PolygonDrawer, Arrow, RotatingItem, GraphicsTools).
void RegisterLuaMap(script::State& state);
