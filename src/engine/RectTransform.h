#pragma once
#include <array>
#include <cstdint>

#include "engine/Rect.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class SceneObject;

// The placement of a user-interface element: a rectangle laid out in its parent's rectangle.
// The anchors are points of the parent's rectangle (0..1 from its bottom-left corner); the
// element's size is the distance between them plus `sizeDelta`, and its pivot (0..1 of its
// own rectangle) sits `anchoredPosition` away from the point the pivot picks between the
// anchors. The layout is worked out when one of these values or the parent's rectangle
// changes, not every frame; the local position follows from it.
//
// The local position may also be set directly (or the world position, or the parent with its
// world placement kept): the anchored position then follows from it. Moving to another parent
// without keeping the world placement keeps the anchored values, so the element is laid out
// by its anchors in the new parent. A RectTransform that replaces an object's plain transform
// takes the plain one's position as its anchored position.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() = default;

  // The object's RectTransform, replacing its plain transform (with its local placement)
  // when it has none yet.
  static RectTransform& Require(SceneObject& object);
  static RectTransform* Of(const SceneObject& object);

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }
  void SetAnchoredPosition3D(Vector3 v);
  // The lower-left and upper-right corners' offsets from their anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

  // Takes another's anchors, pivot, size, anchored position, depth, rotation and scale.
  void CopyLayout(const RectTransform& other);

  // The rectangle in local space: its pivot at the origin.
  const Rect& rect() const { return rect_; }
  // Makes the size along one axis `size` with the anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the element to one edge of its parent, `inset` in from it, with that size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // Goes up whenever the rectangle's size or pivot changes (cached drawings compare it).
  uint64_t layoutVersion() const { return layoutVersion_; }

 protected:
  void OnPlacementChanged() override;

 private:
  // The parent's rectangle, or an empty one at the parent's origin.
  Rect ParentRect() const;
  // The point of the parent's rectangle that the pivot is placed from.
  Vector2 AnchorReference(const Rect& parent) const;
  // Works out the rectangle and local position from the anchored values; then the children.
  void Layout();
  void AdoptLocalPosition();
  void LayoutChildren();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_;
  Rect rect_{-50, -50, 100, 100};
  uint64_t layoutVersion_ = 1;
  // What the layout last saw, to tell its own writes and a parent's move from a new placement.
  const SceneObject* laidOutIn_ = nullptr;
  Vector3 laidOutPosition_;
  bool bound_ = false;
  bool writing_ = false;
};

}  // namespace engine
