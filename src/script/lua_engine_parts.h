#pragma once
#include "script/Binder.h"

namespace script {

// The parts of the `engine` table, bound by RegisterEngine in this order (a class is bound
// before the classes that name it).
void RegisterEngineMath(const Binder& engine);
void RegisterEngineScene(const Binder& engine);
void RegisterEngineRendering(const Binder& engine);
void RegisterEngineUI(const Binder& engine);
void RegisterEngineDrawing(const Binder& engine);
void RegisterEnginePhysics(const Binder& engine);
void RegisterEngineTweens(const Binder& engine);

}  // namespace script
