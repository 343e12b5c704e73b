/*
 * Turns the engine's pointer and drag events into notifications that carry the position in the
 * area's own space. The drag handlers depend on the shared valid flag, while the pointer handlers
 * report regardless of it.
 */
#include "ui/DragArea.h"

#include "engine/PointerEventData.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

using engine::PointerEventData;
using engine::Vector2;

Vector2 DragArea::Local(const PointerEventData& data) const {
  const engine::Vector3 p = sceneObject().transform().InverseTransformPoint({data.position.x, data.position.y, 0});
  return {p.x, p.y};
}

void DragArea::OnBeginDrag(PointerEventData& data) {
  const Vector2 at = Local(data);
  // The flag is read only after these listeners have run, so one of them can still refuse or allow
  // this drag. A refusal stays in force for later drags until the flag is set again.
  onDragValid.Notify(at);
  if (valid) onDragBegin.Notify(at);
}

void DragArea::OnDrag(PointerEventData& data) {
  if (valid) onDragMove.Notify(Local(data));
}

void DragArea::OnEndDrag(PointerEventData& data) {
  if (valid) onDragEnd.Notify(Local(data));
}

void DragArea::OnDrop(PointerEventData&) {}

void DragArea::OnPointerDown(PointerEventData& data) { onPointerDown.Notify(Local(data)); }
void DragArea::OnPointerUp(PointerEventData& data) { onPointerUp.Notify(Local(data)); }
void DragArea::OnPointerEnter(PointerEventData& data) { onPointerEnter.Notify(Local(data)); }
void DragArea::OnPointerExit(PointerEventData& data) { onPointerExit.Notify(Local(data)); }
void DragArea::OnPointerClick(PointerEventData& data) { onPointerClick.Notify(Local(data)); }

engine::Component* DragArea::CloneInto(engine::SceneObject& target, engine::CloneMap& map) const {
  DragArea& copy = target.AddComponent<DragArea>();
  copy.CopySelectable(*this, map);
  copy.valid = valid;
  return &copy;
}
