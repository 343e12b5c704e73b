/*
 * Builds a sprite from a texture and a pixel rectangle, and converts that rectangle to texture
 * coordinates. The constructor rejects bad input by throwing, so the later divisions by texture
 * size and pixels per unit have non-zero divisors.
 */
#include "engine/Sprite.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), border_(border) {
  if (!texture_) throw std::invalid_argument("a sprite needs a texture");
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // The rectangle may touch the texture's edges, so one covering the whole texture is accepted. An
  // empty one is not.
  if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.width > w ||
      rect.y + rect.height > h) {
    throw std::invalid_argument("a sprite's rectangle must lie inside its texture");
  }
  // Written as a negated comparison so that NaN is rejected as well.
  if (!(pixelsPerUnit > 0)) throw std::invalid_argument("a sprite needs more than 0 pixels per unit");
  name_ = texture_->name();
}

// A rectangle starting at x 32 in a texture 128 pixels wide gives 0.25.
Vector2 Sprite::uvMin() const {
  return {rect_.x / static_cast<float>(texture_->width()), rect_.y / static_cast<float>(texture_->height())};
}

Vector2 Sprite::uvMax() const {
  return {(rect_.x + rect_.width) / static_cast<float>(texture_->width()),
          (rect_.y + rect_.height) / static_cast<float>(texture_->height())};
}

}  // namespace engine
