#pragma once
#include "engine/Button.h"
#include "ui/ListenerList.h"

// A button that also reports its press, release, the pointer coming in and going out (each
// before the button's own handling) and a click with the secondary button, which does not
// click the button. `IsValid` is kept for the scripts and gates nothing.
class PointerButton : public engine::Button {
 public:
  bool IsValid() const { return valid; }
  void SetIsValid(bool v) { valid = v; }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  using Listener = ListenerList<>::List::Callback;
  void AddPointerDownListener(Listener l) { onPointerDown.Add(std::move(l)); }
  void AddPointerUpListener(Listener l) { onPointerUp.Add(std::move(l)); }
  void AddPointerEnterListener(Listener l) { onPointerEnter.Add(std::move(l)); }
  void AddPointerExitListener(Listener l) { onPointerExit.Add(std::move(l)); }
  void AddRightClickListener(Listener l) { onRightClick.Add(std::move(l)); }
  void RemovePointerDownAllListeners() { onPointerDown.RemoveAll(); }
  void RemovePointerUpAllListeners() { onPointerUp.RemoveAll(); }
  void RemovePointerEnterAllListeners() { onPointerEnter.RemoveAll(); }
  void RemovePointerExitAllListeners() { onPointerExit.RemoveAll(); }
  void RemoveRightClickAllListeners() { onRightClick.RemoveAll(); }

  bool valid = true;
  ListenerList<> onRightClick, onPointerDown, onPointerUp, onPointerEnter, onPointerExit;
};
