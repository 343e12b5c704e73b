#pragma once
#include "engine/Component.h"
#include "engine/Rect.h"

namespace engine {

// Clips what its object's children draw to its rectangle (a scroll view's viewport), and
// keeps the pointer from reaching them outside it. The clip is the rectangle's bounds on the
// screen, so it is exact for rectangles that are not rotated.
class RectMask2D : public Component {
 public:
  void Awake() override;
  Rect screenRect() const;
  bool HasFrameCallbacks() const override { return false; }
  Component* CloneInto(SceneObject& target, CloneMap& map) const override;
};

}  // namespace engine
