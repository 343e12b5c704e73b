#pragma once
#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Listeners.h"
#include "engine/ObjectRef.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"

namespace engine {

class Time;

// A scroll view: its content (a RectTransform, usually larger than the view) moves inside the
// viewport (its own rectangle unless set) when dragged with the primary button or scrolled
// with the wheel. Let go, the content glides on and slows down (inertia); pulled past an edge
// it gives less the further it goes and springs back (elastic), or stops at the edge
// (clamped). Every frame in which the view or the content moved, the value-changed listeners
// hear the normalised position: (0, 0) shows the content's bottom-left, (1, 1) its top-right.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect();

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* r) { content_ = ObjectRef<RectTransform>(r); }
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* r) { viewport_ = ObjectRef<RectTransform>(r); }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  // Seconds the spring takes to bring elastic content back.
  float elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // The share of its speed gliding content keeps after one second.
  float decelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float r) { deceleration_ = r; }
  // Units the content moves per step of the wheel.
  float scrollSensitivity() const { return sensitivity_; }
  void SetScrollSensitivity(float s) { sensitivity_ = s; }
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  Listeners<Vector2>& onValueChanged() { return onValueChanged_; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
  void StopMovement() { velocity_ = {}; }

  // The value-changed listeners are the scripts' and not copied.
  Component* CloneInto(SceneObject& target, CloneMap& map) const override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  RectTransform& viewRect() const;
  void UpdateBounds();
  // How far the content must move (from where `delta` would put it) to fill the view.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  float Normalized(int axis);
  void SetNormalized(float value, int axis);
  void UpdatePrevious();

  Time& time_;
  ObjectRef<RectTransform> content_;
  ObjectRef<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  float sensitivity_ = 20;
  Listeners<Vector2> onValueChanged_;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Rect viewBounds_;
  Rect contentBounds_;
  // What the listeners were last told about.
  bool hasPrevious_ = false;
  Rect previousView_;
  Rect previousContent_;
  Vector2 previousPosition_;
};

}  // namespace engine
