#pragma once
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Sprite.h"

namespace engine {

class Time;

// The looks of a control in each of its states.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds of real time to fade from one look to the next
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

// A control that shows whether the pointer is over it (highlighted), pressing it (pressed —
// while the pointer is also over it), or whether it can be used at all (disabled), by tinting
// its target graphic or swapping its image's sprite. Only the primary button presses it.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
  enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

  Selectable();

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& spriteState() const { return sprites_; }
  void SetSpriteState(const SpriteState& s);
  // The graphic the looks change; the object's own graphic unless set.
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g);

  State currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Component* CloneInto(SceneObject& target, CloneMap& map) const override;

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  // The settings of a selectable, from another of a copied tree.
  void CopySelectable(const Selectable& other, CloneMap& map);
  // Shows the current state; `instant` skips the fade.
  void ApplyState(bool instant);

 private:
  Time& time_;
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState sprites_;
  ObjectRef<Graphic> target_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  // The tint fading in.
  Color fadeFrom_ = Color::white();
  Color fadeTo_ = Color::white();
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
};

}  // namespace engine
