#pragma once
#include "engine/Vector2.h"

namespace engine {

// What a tween of an anchored position needs of a user-interface element's transform (the
// user-interface toolkit's RectTransform provides it).
class AnchoredPlacement {
 public:
  virtual ~AnchoredPlacement() = default;
  virtual Vector2 anchoredPosition() const = 0;
  virtual void SetAnchoredPosition(Vector2 position) = 0;
};

}  // namespace engine
