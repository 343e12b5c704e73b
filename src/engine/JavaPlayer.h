#pragma once
#include "engine/JavaObject.h"

namespace engine {

// The engine's class on the Java side (src/engine/java): the activity the game runs in, and
// the native method by which Java code, on any thread, sends a text to a named method of a
// named scene object through the engine's native messages.
class JavaPlayer {
 public:
  static constexpr const char* kClassName = "org.outpost.engine.OutpostPlayer";

  // Binds the class's native SendMessage; throws JavaError when the class is not there.
  static void RegisterNatives();
  // The static field currentActivity (null while the activity has not set it).
  static JavaObject CurrentActivity();
};

}  // namespace engine
