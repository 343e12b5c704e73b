#pragma once

namespace engine {
class Engine;
}

namespace app {

// Builds the first scene: the user-interface root tagged "Canvas", the camera tagged
// "MainCamera", the event system, and the host object.
void BuildFirstScene(engine::Engine& engine);

}  // namespace app
