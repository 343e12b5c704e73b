#pragma once
#include <optional>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points and user-interface rectangles. A screen-space canvas draws in screen pixels,
// so without a camera a screen point is the world point (x, y) looked at along +z; with a
// camera the point is the camera's ray through that pixel.
struct RectTransformUtility {
  // Where the pointer's ray meets the rectangle's plane, in its local space; none when the
  // ray runs along the plane.
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                   const Camera* camera = nullptr);
  static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                   const Camera* camera = nullptr);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera = nullptr);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace engine
