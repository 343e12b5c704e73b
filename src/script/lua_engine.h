#pragma once

namespace script {

class State;

// Binds the engine's script face: the table `engine`.
void RegisterEngine(State& state);

}  // namespace script
