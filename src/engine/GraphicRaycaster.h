#pragma once
#include <vector>

#include "engine/BaseRaycaster.h"

namespace engine {

class Canvas;

// The raycaster of a canvas (on the canvas's object): the graphics under the pointer that are
// raycast targets and not clipped away there, the one drawn last (on top) first.
class GraphicRaycaster : public BaseRaycaster {
 public:
  void Awake() override;
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
  int sortOrderPriority() const override;
  Component* CloneInto(SceneObject& target, CloneMap& map) const override;

  // Graphics turned away from the viewer are not hit.
  bool ignoreReversedGraphics() const { return ignoreReversed_; }
  void SetIgnoreReversedGraphics(bool ignore) { ignoreReversed_ = ignore; }

 private:
  Canvas* canvas() const;
  bool ignoreReversed_ = true;
};

}  // namespace engine
