#pragma once

namespace script {
class State;
}

namespace app {

// Registers every folder's script face in the state: the engine, then each subsystem; and
// what the states of background work get.
void RegisterAllBindings(script::State& state);

}  // namespace app
