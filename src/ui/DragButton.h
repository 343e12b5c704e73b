#pragma once
#include "engine/Button.h"
#include "engine/EventHandlers.h"
#include "ui/ListenerList.h"

// A button the user drags up and down: while `IsValid`, a drag puts the button's world y at
// the pointer's screen y (on a screen-space canvas, under the pointer). When a drag begins,
// onDragValid hears it first and may refuse it by setting IsValid. Its highlight, press and
// click are a button's.
class DragButton : public engine::Button,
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

  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  using Listener = ListenerList<>::List::Callback;
  void AddDragValidListener(Listener l) { onDragValid.Add(std::move(l)); }
  void AddDragBeginListener(Listener l) { onDragBegin.Add(std::move(l)); }
  void AddDragEndListener(Listener l) { onDragEnd.Add(std::move(l)); }

  bool valid = true;
  ListenerList<> onDragValid, onDragBegin, onDragEnd;

 private:
  void Follow(const engine::PointerEventData& data);
};
