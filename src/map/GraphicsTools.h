#pragma once
#include <memory>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Rect.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

// Drawing helpers for the map: lines, the object under a screen point, texture fill, creation,
// block copy and compositing. Main thread only.
class GraphicsTools {
 public:
  // The line material: the alpha-blended, premultiplied particle shader.
  static const std::shared_ptr<engine::Material>& s_line_mat();

  // A new object "graphics.line" under `parent` with a line from `start` to `end` (both in
  // `parent`'s space) in `color`, `width` wide, with round caps of 3 corners.
  static engine::SceneObject& DrawLine(engine::Transform& parent, engine::Vector3 start, engine::Vector3 end,
                                       const engine::Color& color, float width);
  // The object hit by a ray from the camera through the screen point within 10000 units;
  // null on no hit or when the hit object is tagged "MapBackground".
  static engine::SceneObject* GetScreenPointObject(const engine::Camera& camera, engine::Vector3 screenPoint);
  // `src`'s picture into `dst`, at `dst`'s size and in its format (bilinear), applied.
  static bool ConvertTexture(const engine::Texture& src, engine::Texture& dst);
  static void ClearTexture2D(engine::Texture& tex, const engine::Color& color);
  static std::shared_ptr<engine::Texture> CreateTexture2D(int w, int h, const engine::Color& color);
  // Copies a block of `from_tex` into `to_tex` placed by `to`, cut where it passes the target's
  // edges (its width and height come from `to`; `from` gives only the source corner). Does not
  // apply `to_tex`. A source block outside `from_tex` raises std::out_of_range.
  static void CopyPixels(const engine::Texture& from_tex, engine::Texture& to_tex, const engine::Rect& from,
                         const engine::Rect& to);
  // `topTexture` over `bottomTexture` into the bottom one, pixel by pixel, then applied. A top
  // texture with fewer pixels than the bottom one raises std::invalid_argument, changing nothing.
  static void CombineTextures(engine::Texture& bottomTexture, const engine::Texture& topTexture);
};
