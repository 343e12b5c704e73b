#pragma once
#include "engine/Button.h"
#include "engine/EventHandlers.h"
#include "engine/Vector2.h"
#include "ui/ListenerList.h"

// An area that reports drags and pointer events, each with the pointer's position in the
// area's own space, and can refuse drags: when a drag begins, onDragValid hears it first, and
// only if `IsValid` is then true does onDragBegin follow (a listener of onDragValid decides
// by setting IsValid). Moves and the end are reported while IsValid holds. The area is a
// button that never shows a highlight or a press and never clicks as one.
class DragArea : public engine::Button,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDropHandler {
 public:
  bool IsValid() const { return valid; }
  void SetIsValid(bool v) { valid = v; }

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnDrop(engine::PointerEventData& data) override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  using Listener = ListenerList<engine::Vector2>::List::Callback;
  void AddDragValidListener(Listener l) { onDragValid.Add(std::move(l)); }
  void AddDragBeginListener(Listener l) { onDragBegin.Add(std::move(l)); }
  void AddDragEndListener(Listener l) { onDragEnd.Add(std::move(l)); }
  void AddDragMoveListener(Listener l) { onDragMove.Add(std::move(l)); }
  void AddPointerDownListener(Listener l) { onPointerDown.Add(std::move(l)); }
  void AddPointerUpListener(Listener l) { onPointerUp.Add(std::move(l)); }
  void AddPointerEnterListener(Listener l) { onPointerEnter.Add(std::move(l)); }
  void AddPointerExitListener(Listener l) { onPointerExit.Add(std::move(l)); }
  void AddPointerClickListener(Listener l) { onPointerClick.Add(std::move(l)); }

  bool valid = true;
  ListenerList<engine::Vector2> onDragValid, onDragBegin, onDragEnd, onDragMove;
  ListenerList<engine::Vector2> onPointerDown, onPointerUp, onPointerEnter, onPointerExit, onPointerClick;

 private:
  // The pointer's screen position in the area's own space.
  engine::Vector2 Local(const engine::PointerEventData& data) const;
};
