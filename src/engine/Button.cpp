/*
 * Runs the click listeners on a left click while the button is interactable, active and enabled,
 * and clones a button through its Selectable part.
 */
#include "engine/Button.h"

#include "engine/PointerEventData.h"
#include "engine/SceneObject.h"

namespace engine {

Component* Button::CloneInto(SceneObject& target, CloneMap& map) const {
  Button& copy = target.AddComponent<Button>();
  copy.CopySelectable(*this, map);
  return &copy;
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != InputButton::Left || !interactable() || !isActiveAndEnabled()) return;
  onClick_.Invoke();
}

}  // namespace engine
