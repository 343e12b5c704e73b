#include "engine/Button.h"

#include "engine/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != InputButton::Left || !interactable() || !isActiveAndEnabled()) return;
  onClick_.Invoke();
}

}  // namespace engine
