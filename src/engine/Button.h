#pragma once
#include "engine/EventHandlers.h"
#include "engine/Listeners.h"
#include "engine/Selectable.h"

namespace engine {

// A control that calls its click listeners when it is clicked with the primary button while
// it can be used.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Listeners<>& onClick() { return onClick_; }
  void OnPointerClick(PointerEventData& data) override;
  // The click listeners are the scripts' and not copied.
  Component* CloneInto(SceneObject& target, CloneMap& map) const override;

 private:
  Listeners<> onClick_;
};

}  // namespace engine
