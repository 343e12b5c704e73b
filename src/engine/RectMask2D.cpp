/*
 * Gives its object a rectangle transform on waking and reports the axis-aligned bounds of that
 * rectangle's four world corners.
 */
#include "engine/RectMask2D.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace engine {

Component* RectMask2D::CloneInto(SceneObject& target, CloneMap&) const { return &target.AddComponent<RectMask2D>(); }

void RectMask2D::Awake() { RectTransform::Require(sceneObject()); }

Rect RectMask2D::screenRect() const {
  const auto corners = RectTransform::Require(sceneObject()).GetWorldCorners();
  // Starts from a real corner, since starting from zero would stretch the bounds to the origin.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
