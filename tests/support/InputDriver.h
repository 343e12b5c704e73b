#pragma once
#include <functional>
#include <vector>

#include "engine/Input.h"
#include "engine/Vector2.h"
#include "support/TestEngine.h"

namespace testing_support {

// Pointer input for headless tests, fed to the engine where the platform's events would be
// (the loop's event pump), one frame per call. Positions are screen pixels from the
// bottom-left corner.
class InputDriver {
 public:
  explicit InputDriver(TestEngine& engine, double frameSeconds = 0.02);
  ~InputDriver();
  InputDriver(const InputDriver&) = delete;
  InputDriver& operator=(const InputDriver&) = delete;

  // One frame in which `change` is applied to the input state (nothing: a quiet frame).
  void Frame(const std::function<void(engine::Input&)>& change = {});
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  void Move(engine::Vector2 to);
  void Press(engine::Vector2 at, int button = 0);
  void Release(int button = 0);
  void Click(engine::Vector2 at, int button = 0);
  // Press at `from`, `steps` frames of movement to `to`, release there.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5, int button = 0);
  void Wheel(engine::Vector2 at, engine::Vector2 delta);

  void TouchDown(int finger, engine::Vector2 at);
  void TouchMove(int finger, engine::Vector2 to);
  void TouchUp(int finger);

 private:
  TestEngine& engine_;
  double frameSeconds_;
  std::vector<std::function<void(engine::Input&)>> pending_;
};

}  // namespace testing_support
