/*
 * Moves a button vertically with the pointer while its valid flag allows it, and tells listeners
 * when a drag begins and ends.
 */
#include "ui/DragButton.h"

#include "engine/PointerEventData.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

using engine::PointerEventData;

void DragButton::Follow(const PointerEventData& data) {
  engine::Transform& t = sceneObject().transform();
  engine::Vector3 p = t.position();
  // Only y changes; x and z keep their values, so the button slides along a vertical line.
  p.y = data.position.y;
  t.SetPosition(p);
}

void DragButton::OnBeginDrag(PointerEventData& data) {
  onDragValid.Notify();
  // Tested after onDragValid, whose listeners may just have changed it.
  if (!valid) return;
  Follow(data);
  onDragBegin.Notify();
}

void DragButton::OnDrag(PointerEventData& data) {
  if (valid) Follow(data);
}

void DragButton::OnEndDrag(PointerEventData&) {
  if (valid) onDragEnd.Notify();
}

void DragButton::OnDrop(PointerEventData&) {}

engine::Component* DragButton::CloneInto(engine::SceneObject& target, engine::CloneMap& map) const {
  DragButton& copy = target.AddComponent<DragButton>();
  copy.CopySelectable(*this, map);
  copy.valid = valid;
  return &copy;
}
