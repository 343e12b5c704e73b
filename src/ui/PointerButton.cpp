/*
 * Notifies its own listeners of pointer events and then passes the event to the base Button, so
 * listeners run before the button reacts.
 */
#include "ui/PointerButton.h"

#include "engine/PointerEventData.h"
#include "engine/SceneObject.h"

using engine::PointerEventData;

void PointerButton::OnPointerDown(PointerEventData& data) {
  onPointerDown.Notify();
  Button::OnPointerDown(data);
}

void PointerButton::OnPointerUp(PointerEventData& data) {
  onPointerUp.Notify();
  Button::OnPointerUp(data);
}

void PointerButton::OnPointerEnter(PointerEventData& data) {
  onPointerEnter.Notify();
  Button::OnPointerEnter(data);
}

void PointerButton::OnPointerExit(PointerEventData& data) {
  onPointerExit.Notify();
  Button::OnPointerExit(data);
}

void PointerButton::OnPointerClick(PointerEventData& data) {
  if (data.button == engine::InputButton::Right) {
    onRightClick.Notify();
    // Returning here keeps a right click from reaching the base button's click handling; other
    // buttons go on to it.
    return;
  }
  Button::OnPointerClick(data);
}

engine::Component* PointerButton::CloneInto(engine::SceneObject& target, engine::CloneMap& map) const {
  PointerButton& copy = target.AddComponent<PointerButton>();
  copy.CopySelectable(*this, map);
  // Only the selectable's settings and the flag are carried over; listeners must be added to the
  // copy anew.
  copy.valid = valid;
  return &copy;
}
