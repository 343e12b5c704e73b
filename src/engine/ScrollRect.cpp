/*
 * Scrolls content inside a view by moving the content's anchored position. The pointer handlers
 * and LateUpdate work from two rectangles in the view's local space, the view's and the content's,
 * which UpdateBounds has to refresh before CalculateOffset or a normalised position is computed
 * from them. A drag places the content straight from the pointer and LateUpdate only measures its
 * speed. Once the drag is over, LateUpdate runs the spring and the glide from that speed. It also
 * compares the result with the last reported state and calls the listeners when they differ.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/PointerEventData.h"
#include "engine/Instantiate.h"
#include "engine/RectTransformUtility.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// How far content pulled `overStretch` past an edge of a view `viewSize` long is drawn:
// it follows less and less the further it is pulled, never past the view's own length.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 100, a pull of 100 is drawn as about 35.5 and a pull of 1000 as about 84.6. The
  // result keeps the sign of the pull.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` toward `target` that reaches it in about
// `smoothTime` seconds, carrying `velocity` from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the elasticity is set to 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x). It stays between 0 and 1 however long the frame, so a slow frame cannot
  // make the spring blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // The step went past the target: the result is put on it, which also makes the velocity 0, so
  // the content does not swing over to the other side.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

// The upright box around the four corners. For rotated content it is larger than the content
// itself.
Rect Bounds(const std::array<Vector3, 4>& corners) {
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

ScrollRect::ScrollRect() : time_(Engine::Current().time()) {}

Component* ScrollRect::CloneInto(SceneObject& target, CloneMap& map) const {
  ScrollRect& copy = target.AddComponent<ScrollRect>();
  copy.horizontal_ = horizontal_;
  copy.vertical_ = vertical_;
  copy.movement_ = movement_;
  copy.elasticity_ = elasticity_;
  copy.inertia_ = inertia_;
  copy.deceleration_ = deceleration_;
  copy.sensitivity_ = sensitivity_;
  RectTransform* content = content_.get();
  RectTransform* viewport = viewport_.get();
  // The content and viewport may belong to objects that are not cloned yet, so their counterparts
  // are looked up in a deferred step. It captures the copy and the map by reference and needs both
  // alive when it runs.
  map.Later([&copy, content, viewport, &map] {
    copy.content_ = ObjectRef<RectTransform>(map.Find(content));
    copy.viewport_ = ObjectRef<RectTransform>(map.Find(viewport));
  });
  return &copy;
}

void ScrollRect::Awake() { RectTransform::Require(sceneObject()); }

// Makes the next LateUpdate report the position even if nothing moved, and keeps it from measuring
// a speed against a position from before the object was disabled.
void ScrollRect::OnEnable() { hasPrevious_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

RectTransform& ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return *v;
  return RectTransform::Require(sceneObject());
}

void ScrollRect::UpdateBounds() {
  RectTransform& view = viewRect();
  viewBounds_ = view.rect();
  RectTransform* content = content_.get();
  if (content == nullptr) {
    contentBounds_ = {};
    return;
  }
  // The content's corners in the view's space.
  std::array<Vector3, 4> corners = content->GetWorldCorners();
  for (Vector3& c : corners) c = view.InverseTransformPoint(c);
  Rect b = Bounds(corners);
  // Content smaller than the view fills it as if it were the view's size about its pivot.
  const Vector2 pivot = content->pivot();
  // The padding is split by the pivot. With a view 300 wide, content 100 wide and pivot.x 0.5,
  // extra is 200: the box starts 100 further left and is 300 wide, which makes centred content the
  // resting place. With pivot.x 0 all of it goes to the right and the content rests at the left
  // edge.
  if (b.width < viewBounds_.width) {
    const float extra = viewBounds_.width - b.width;
    b.x -= extra * pivot.x;
    b.width += extra;
  }
  if (b.height < viewBounds_.height) {
    const float extra = viewBounds_.height - b.height;
    b.y -= extra * pivot.y;
    b.height += extra;
  }
  contentBounds_ = b;
}

// With a view from 0 to 100 and content from 0 to 300, a delta of 20 leaves a gap of 20 at the low
// edge and gives -20; a delta of -250 puts the high edge at 50 and gives 50. An axis that does not
// scroll keeps 0, as do both when movement is unrestricted.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movement_ == MovementType::Unrestricted) return offset;
  const Vector2 lo = contentBounds_.min() + delta;
  const Vector2 hi = contentBounds_.max() + delta;
  const Vector2 viewLo = viewBounds_.min(), viewHi = viewBounds_.max();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    if (Axis(lo, axis) > Axis(viewLo, axis)) {
      SetAxis(offset, axis, Axis(viewLo, axis) - Axis(lo, axis));
    } else if (Axis(hi, axis) < Axis(viewHi, axis)) {
      SetAxis(offset, axis, Axis(viewHi, axis) - Axis(hi, axis));
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  const Vector2 now = content->anchoredPosition();
  // An axis that does not scroll keeps its present position, whatever the caller worked out for
  // it.
  if (!horizontal_) p.x = now.x;
  if (!vertical_) p.y = now.y;
  if (p == now) return;
  content->SetAnchoredPosition(p);
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button != InputButton::Left) return;
  // The press alone stops a glide, before it is known whether a drag will follow.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // From the press: the content catches up with the pointer's first moves and then follows it.
  pointerStart_ = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.pressPosition).value_or(Vector2{});
  // OnDrag adds the pointer's whole travel to this start instead of summing small steps, so a move
  // held back at an edge is not carried into the next event.
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || data.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
  const auto cursor = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position);
  if (!cursor) return;
  UpdateBounds();
  Vector2 position = contentStart_ + (*cursor - pointerStart_);
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position = position + offset;
  // Adding the offset has put the content exactly at the edge; this lets it out again by the
  // damped distance. With a view 100 wide and a pull of 100 to the right, offset.x is -100,
  // RubberDelta gives about -35.5 and the content ends 35.5 past the edge.
  if (movement_ == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button != InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // The wheel turned up shows what lies above: the content moves down.
  Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  // A view that scrolls along one axis takes the stronger wheel direction for it, so an ordinary
  // wheel also moves a horizontal list: one step up gives delta (0, -1), which becomes (-1, 0).
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->anchoredPosition() + delta * sensitivity_;
  // Elastic content may overshoot here; the spring in LateUpdate brings it back.
  if (movement_ == MovementType::Clamped) position = position + CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  UpdateBounds();
  const float dt = static_cast<float>(time_.unscaledDeltaTime());
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float v = Axis(velocity_, axis);
      // An axis pulled past its edge is driven by the spring, even without inertia; otherwise it
      // glides or stops. Speeds below 1 unit per second count as 0, so that the motion comes to an
      // end.
      if (movement_ == MovementType::Elastic && Axis(offset, axis) != 0) {
        const float at = Axis(position, axis);
        SetAxis(position, axis, SmoothDamp(at, at + Axis(offset, axis), v, elasticity_, dt));
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia_) {
        // The power makes the slowdown independent of the frame rate: at a rate of 0.135, a speed
        // of 1000 falls to about 367 after half a second, in however many frames.
        v *= std::pow(deceleration_, dt);
        if (std::fabs(v) < 1) v = 0;
        SetAxis(position, axis, Axis(position, axis) + v * dt);
      } else {
        v = 0;
      }
      SetAxis(velocity_, axis, v);
    }
    if (movement_ == MovementType::Clamped) {
      position = position + CalculateOffset(position - content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
  }
  // Blends the drag's speed over several frames (at dt 0.02 the newest counts for a fifth), so one
  // jerky frame does not decide the glide after release. It must come before UpdatePrevious, which
  // overwrites the position measured against.
  if (dragging_ && inertia_ && dt > 0 && hasPrevious_) {
    const Vector2 measured = (content->anchoredPosition() - previousPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, measured, dt * 10);
  }
  if (!hasPrevious_ || viewBounds_ != previousView_ || contentBounds_ != previousContent_ ||
      content->anchoredPosition() != previousPosition_) {
    // Recorded before the listeners run, so content moved by one of them still differs from the
    // record and is reported in the next frame.
    UpdatePrevious();
    onValueChanged_.Invoke(normalizedPosition());
  }
}

void ScrollRect::UpdatePrevious() {
  hasPrevious_ = true;
  previousView_ = viewBounds_;
  previousContent_ = contentBounds_;
  previousPosition_ = content_ ? content_->anchoredPosition() : Vector2{};
}

float ScrollRect::Normalized(int axis) {
  UpdateBounds();
  const float contentSize = axis == 0 ? contentBounds_.width : contentBounds_.height;
  const float viewSize = axis == 0 ? viewBounds_.width : viewBounds_.height;
  const float contentMin = Axis(contentBounds_.min(), axis), viewMin = Axis(viewBounds_.min(), axis);
  // Nothing is hidden, so the division below could be by 0; the answer is one end or the other.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() { return Normalized(1); }
Vector2 ScrollRect::normalizedPosition() { return {Normalized(0), Normalized(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalized(p.x, 0);
  SetNormalized(p.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  UpdateBounds();
  const float contentSize = axis == 0 ? contentBounds_.width : contentBounds_.height;
  const float viewSize = axis == 0 ? viewBounds_.width : viewBounds_.height;
  const float hidden = contentSize - viewSize;
  // The inverse of Normalized: with content 300 long, a view of 100 starting at 0 and a value of
  // 0.25, 200 is hidden and the content's low edge belongs at -50.
  const float targetMin = Axis(viewBounds_.min(), axis) - value * hidden;
  Vector2 position = content->anchoredPosition();
  const float moved = Axis(position, axis) + targetMin - Axis(contentBounds_.min(), axis);
  if (std::fabs(Axis(position, axis) - moved) > 0.01f) {
    SetAxis(position, axis, moved);
    // Set directly rather than through SetContentAnchoredPosition, so a script can also place an
    // axis that users cannot scroll.
    content->SetAnchoredPosition(position);
    // A glide still running would carry the content away from the place just set.
    SetAxis(velocity_, axis, 0);
    UpdateBounds();
  }
}

}  // namespace engine
