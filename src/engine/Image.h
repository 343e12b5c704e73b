#pragma once
#include <memory>

#include "engine/Graphic.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

// A picture over the element's rectangle: a sprite (a part of a texture), else a whole
// texture, else a plain rectangle of its colour. Sliced, a sprite's borders keep their size
// and only its middle stretches (buttons, panels).
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Shown in place of the sprite while set (a button's look for a state).
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { override_ = std::move(sprite); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  // Shows the whole picture inside the rectangle with its proportions kept.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool keep) { preserveAspect_ = keep; }

  // The rectangle takes the picture's size in pixels.
  void SetNativeSize();

  Component* CloneInto(SceneObject& target, CloneMap& map) const override;

 protected:
  const Texture* Populate(std::vector<Vertex>& vertices, std::vector<int>& indices, const Canvas& canvas) override;

 private:
  const std::shared_ptr<Sprite>& shown() const { return override_ ? override_ : sprite_; }

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> override_;
  std::shared_ptr<Texture> texture_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
};

}  // namespace engine
