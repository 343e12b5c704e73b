#pragma once
#include <memory>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

// Draws a sprite at its object: the sprite's rectangle, its pivot on the object's origin,
// one world unit per `pixelsPerUnit` pixels, tinted by the colour.
class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }

  void Draw(RenderContext& context) override;
  bool HasFrameCallbacks() const override { return false; }

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
