#pragma once

namespace script {
class State;
}

// The platform folder's script face: PlatformWork.MultiPlatform with its configuration records,
// Bridge_android and MethodExtensionForScene.
void RegisterLuaPlatform(script::State& state);
