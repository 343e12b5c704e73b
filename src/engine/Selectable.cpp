/*
 * Shows the state of an interactive control on its target graphic, by tint or by replacement
 * sprite. Pointer events and setters change the flags and settings, currentState derives one state
 * from the flags, and ApplyState puts that state's look on the graphic. A tint may be reached
 * gradually: ApplyState then only records the fade's ends and length, and Update carries it out
 * frame by frame.
 */
#include "engine/Selectable.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Instantiate.h"
#include "engine/PointerEventData.h"
#include "engine/RectTransform.h"

namespace engine {

Selectable::Selectable() : time_(Engine::Current().time()) {}

void Selectable::CopySelectable(const Selectable& other, CloneMap& map) {
  interactable_ = other.interactable_;
  transition_ = other.transition_;
  colors_ = other.colors_;
  sprites_ = other.sprites_;
  if (Graphic* g = other.target_.get()) {
    // The graphic may be cloned after this component, so its counterpart is looked up once the map
    // runs its deferred steps.
    map.Later([this, g, &map] { target_ = ObjectRef<Graphic>(map.Find(g)); });
  }
}

Component* Selectable::CloneInto(SceneObject& target, CloneMap& map) const {
  Selectable& copy = target.AddComponent<Selectable>();
  copy.CopySelectable(*this, map);
  return &copy;
}

void Selectable::Awake() {
  RectTransform::Require(sceneObject());
  // A target chosen beforehand is kept; otherwise a graphic on the same object serves.
  if (!target_) target_ = ObjectRef<Graphic>(sceneObject().GetComponent<Graphic>());
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
  // A disabled control may miss the pointer's exit or release, so both flags are cleared lest it
  // come back highlighted or pressed.
  pointerInside_ = pointerDown_ = false;
  if (Graphic* g = target_.get()) {
    g->SetTint(Color::white());
    if (auto* image = dynamic_cast<Image*>(g); image != nullptr && transition_ == Transition::SpriteSwap) {
      image->SetOverrideSprite(nullptr);
    }
  }
  fadeDuration_ = 0;
}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  ApplyState(false);
}

void Selectable::SetTransition(Transition t) {
  // The old transition's look is taken off first, since ApplyState touches just the property that
  // the new one uses.
  if (Graphic* g = target_.get()) {
    g->SetTint(Color::white());
    if (auto* image = dynamic_cast<Image*>(g)) image->SetOverrideSprite(nullptr);
  }
  transition_ = t;
  ApplyState(true);
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  ApplyState(true);
}

void Selectable::SetSpriteState(const SpriteState& s) {
  sprites_ = s;
  ApplyState(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
  if (Graphic* old = target_.get(); old != nullptr && old != g) old->SetTint(Color::white());
  target_ = ObjectRef<Graphic>(g);
  ApplyState(true);
}

// Disabled wins over everything. A press shows only while the pointer is inside: dragged off, the
// control looks normal, and dragged back with the button still down it is pressed again.
Selectable::State Selectable::currentState() const {
  if (!interactable_) return State::Disabled;
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState(bool instant) {
  Graphic* g = target_.get();
  if (g == nullptr || !isActiveAndEnabled()) return;
  const State state = currentState();
  if (transition_ == Transition::ColorTint) {
    const Color& c = state == State::Disabled      ? colors_.disabledColor
                     : state == State::Pressed     ? colors_.pressedColor
                     : state == State::Highlighted ? colors_.highlightedColor
                                                   : colors_.normalColor;
    const Color target = c * colors_.colorMultiplier;
    if (instant || colors_.fadeDuration <= 0) {
      g->SetTint(target);
      fadeDuration_ = 0;
    } else {
      // Starting from the tint as it is now lets a new state interrupt a running fade without a
      // jump in colour.
      fadeFrom_ = g->tint();
      fadeTo_ = target;
      fadeElapsed_ = 0;
      fadeDuration_ = colors_.fadeDuration;
    }
  } else if (transition_ == Transition::SpriteSwap) {
    if (auto* image = dynamic_cast<Image*>(g)) {
      // The normal state has no sprite of its own: null removes the override.
      image->SetOverrideSprite(state == State::Disabled      ? sprites_.disabledSprite
                               : state == State::Pressed     ? sprites_.pressedSprite
                               : state == State::Highlighted ? sprites_.highlightedSprite
                                                             : nullptr);
    }
  }
}

void Selectable::Update() {
  // A positive fadeDuration_ marks a running fade, which also keeps the division below from being
  // by 0.
  if (fadeDuration_ <= 0) return;
  Graphic* g = target_.get();
  if (g == nullptr) {
    fadeDuration_ = 0;
    return;
  }
  fadeElapsed_ += static_cast<float>(time_.unscaledDeltaTime());
  // With a fade of 0.1 seconds and frames of 0.02, t is about 0.2 after the first frame and the
  // fade ends around the fifth.
  const float t = fadeElapsed_ / fadeDuration_;
  g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
  if (t >= 1) fadeDuration_ = 0;
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != InputButton::Left) return;
  pointerDown_ = true;
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
  // Other buttons are ignored as in OnPointerDown, so releasing the right one does not end a left
  // press.
  if (data.button != InputButton::Left) return;
  pointerDown_ = false;
  ApplyState(false);
}

}  // namespace engine
