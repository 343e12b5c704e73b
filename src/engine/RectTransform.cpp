/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a local
 * position. The setters store their values and call Layout, which reads the parent's finished
 * rectangle and goes on to the children when its own has changed. Placement changes arrive in
 * OnPlacementChanged, where writing_ silences the class's own writes, and the remembered parent
 * and position tell a new parent from a direct move.
 */
#include "engine/RectTransform.h"

#include "engine/SceneObject.h"

namespace engine {

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform& RectTransform::Require(SceneObject& object) {
  if (auto* r = dynamic_cast<RectTransform*>(&object.transform())) return *r;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const SceneObject& object) { return dynamic_cast<RectTransform*>(&object.transform()); }

// Without a rectangle above it the element sees a zero-sized parent, so the anchors add nothing
// and the anchored position is the local position.
Rect RectTransform::ParentRect() const {
  const SceneObject* parent = sceneObject().parent();
  if (parent == nullptr) return {};
  if (const RectTransform* r = Of(*parent)) return r->rect_;
  return {};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vector2 lo = parent.position() + Vector2::Scale(anchorMin_, parent.size());
  const Vector2 hi = parent.position() + Vector2::Scale(anchorMax_, parent.size());
  return Lerp(lo, hi, pivot_);
}

void RectTransform::Layout() {
  const Rect parent = ParentRect();
  const Vector2 span = Vector2::Scale(anchorMax_ - anchorMin_, parent.size());
  const Vector2 size = span + sizeDelta_;
  // Anchors 0 and 1 in a parent 400 wide with a size delta of -20 give a width of 380, from -190
  // to 190 about a centred pivot.
  const Rect next{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // A new size, or the same size about another pivot: the children's frame has moved.
  const bool reshaped = next != rect_;
  // Stored before the children are laid out, because they read it through ParentRect.
  rect_ = next;
  if (reshaped) ++layoutVersion_;
  const Vector2 at = AnchorReference(parent) + anchoredPosition_;
  const Vector3 local{at.x, at.y, localPosition().z};
  laidOutIn_ = sceneObject().parent();
  if (local != localPosition()) {
    writing_ = true;
    SetLocalPosition(local);
    writing_ = false;
  }
  laidOutPosition_ = local;
  // A plain move skips the children: their positions are relative to this element and stay valid.
  if (reshaped) LayoutChildren();
}

void RectTransform::LayoutChildren() {
  for (SceneObject* child : sceneObject().children()) {
    if (RectTransform* r = Of(*child)) r->Layout();
  }
}

void RectTransform::AdoptLocalPosition() {
  const Vector3 local = localPosition();
  const Vector2 reference = AnchorReference(ParentRect());
  // The inverse of the sum in Layout, so the next layout gives back this same position.
  anchoredPosition_ = Vector2{local.x, local.y} - reference;
  laidOutPosition_ = local;
  laidOutIn_ = sceneObject().parent();
}

void RectTransform::OnPlacementChanged() {
  if (writing_) return;
  if (!bound_) {
    // Just attached in place of a plain transform: its position is taken as the anchored
    // one, so an element made under a user-interface parent starts at its anchors.
    bound_ = true;
    const Vector3 local = localPosition();
    anchoredPosition_ = {local.x, local.y};
    Layout();
    return;
  }
  // Tested before the position, since adopting the old local position here would overwrite the
  // anchored values that must survive a change of parent.
  if (sceneObject().parent() != laidOutIn_) {
    Layout();  // a new parent: the anchored values stay and place it there
    return;
  }
  // A change of rotation or scale alone leaves the position equal and ends here.
  if (localPosition() != laidOutPosition_) AdoptLocalPosition();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Layout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Layout();
}

void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  Layout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  Layout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  Layout();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  anchoredPosition_ = {v.x, v.y};
  const Vector3 local = localPosition();
  if (local.z != v.z) {
    // Without the flag this write would count as a direct move, and the old x and y would replace
    // the anchored position just set.
    writing_ = true;
    SetLocalPosition({local.x, local.y, v.z});
    writing_ = false;
  }
  Layout();
}

void RectTransform::CopyLayout(const RectTransform& other) {
  anchorMin_ = other.anchorMin_;
  anchorMax_ = other.anchorMax_;
  pivot_ = other.pivot_;
  sizeDelta_ = other.sizeDelta_;
  anchoredPosition_ = other.anchoredPosition_;
  // Silenced so that the copied anchored position is not recomputed from the old x and y; Layout
  // then sets those for this element's own parent.
  writing_ = true;
  SetLocalRotation(other.localRotation());
  SetLocalScale(other.localScale());
  SetLocalPosition({localPosition().x, localPosition().y, other.localPosition().z});
  writing_ = false;
  Layout();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // The upper-right corner stays put. With pivot 0.5, size 100 and anchored position 0, moving the
  // offset from -50 to -30 gives size 80 and position 10, so offsetMax remains 50.
  const Vector2 change = v - offsetMin();
  sizeDelta_ = sizeDelta_ - change;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, Vector2::one() - pivot_);
  Layout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 change = v - offsetMax();
  sizeDelta_ = sizeDelta_ + change;
  // The lower-left corner stays put here, so the pivot moves by its own share of the growth.
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, pivot_);
  Layout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRect();
  if (axis == Axis::Horizontal) {
    // Stretched anchors already supply part of the size: for 300 in a parent 400 wide with anchors
    // 0 and 1, the delta is -100.
    sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parent.width;
  } else {
    sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parent.height;
  }
  Layout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool far = edge == Edge::Right || edge == Edge::Top;
  const float anchor = far ? 1.0f : 0.0f;
  const float pivotAt = horizontal ? pivot_.x : pivot_.y;
  // Measured from the edge to the pivot. On the right edge, inset 10, size 100 and pivot 0.5 give
  // -60, so the element spans -110 to -10 from that edge.
  const float position = far ? -inset - size * (1.0f - pivotAt) : inset + size * pivotAt;
  if (horizontal) {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = size;
    anchoredPosition_.x = position;
  } else {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = size;
    anchoredPosition_.y = position;
  }
  Layout();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const float x0 = rect_.x, y0 = rect_.y, x1 = rect_.x + rect_.width, y1 = rect_.y + rect_.height;
  return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  const Matrix4x4& m = localToWorldMatrix();
  for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
  return corners;
}

}  // namespace engine
