#pragma once
#include <memory>
#include <string>

#include "engine/Rect.h"
#include "engine/Texture.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"

namespace engine {

// A rectangle of a texture to draw, with the point it is placed by (the pivot) and how many
// of its pixels make one world unit.
class Sprite {
 public:
  // `rect` in pixels of the texture; `pivot` 0..1 across the rectangle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Vector4 border = {});
  Sprite(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit, Vector4 border);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  // The pivot in pixels from the rectangle's bottom-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  Vector2 normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Left, bottom, right, top edges in pixels that do not stretch (for sliced images).
  Vector4 border() const { return border_; }
  // The size in world units.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Texture coordinates (0..1) of the rectangle's corners.
  Vector2 uvMin() const;
  Vector2 uvMax() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  Vector4 border_;
  std::string name_;
};

}  // namespace engine
