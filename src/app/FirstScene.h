#pragma once
#include <memory>

class PlatformBackend;

namespace engine {
class Engine;
}

namespace app {

// The camera's object: it carries the platform facade, and the native side addresses its
// answers to this name.
inline constexpr const char* kCameraObject = "MainCamera";

// Builds the first scene: the user-interface root tagged "Canvas", the camera tagged
// "MainCamera" with the platform facade on `platform`, the event system, and the host object.
void BuildFirstScene(engine::Engine& engine, std::shared_ptr<PlatformBackend> platform);

}  // namespace app
