#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/PointerEventData.h"

namespace engine {

// Finds what lies under a pointer for the event system. Live raycasters are listed for the
// run (UIRegistry) so the event system asks them all.
class BaseRaycaster : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  bool HasFrameCallbacks() const override { return false; }

  // Appends what lies under data.position, nearest first.
  virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
  // Raycasters of higher priority are in front.
  virtual int sortOrderPriority() const { return 0; }
};

}  // namespace engine
