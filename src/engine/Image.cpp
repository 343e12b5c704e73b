/*
 * Builds the quads that draw a picture over an element's rectangle, and can size that rectangle to
 * the picture. Populate picks what to show, fits the rectangle to the picture's proportions if
 * asked, then adds one quad or up to nine and returns the texture they need. SetNativeSize and the
 * sliced borders share one pixel scale, so both follow the sprite's pixels per unit.
 */
#include "engine/Image.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
// Canvas units per picture pixel: a sprite of 100 pixels per unit is drawn pixel for unit.
float UnitsPerPixel(const Sprite& s) { return s.pixelsPerUnit() > 0 ? 100.0f / s.pixelsPerUnit() : 1.0f; }
}  // namespace

// The copy shares the sprite and texture with the original and starts without an override sprite.
Component* Image::CloneInto(SceneObject& target, CloneMap&) const {
  Image& copy = target.AddComponent<Image>();
  copy.CopyGraphic(*this);
  copy.sprite_ = sprite_;
  copy.texture_ = texture_;
  copy.type_ = type_;
  copy.preserveAspect_ = preserveAspect_;
  return &copy;
}

void Image::SetNativeSize() {
  float w = 0, h = 0;
  if (sprite_) {
    // A sprite 64 pixels wide at 50 pixels per unit becomes 64 * 100 / 50 = 128 units wide.
    w = sprite_->rect().width * UnitsPerPixel(*sprite_);
    h = sprite_->rect().height * UnitsPerPixel(*sprite_);
  } else if (texture_) {
    w = static_cast<float>(texture_->width());
    h = static_cast<float>(texture_->height());
  } else {
    return;
  }
  RectTransform& r = rectTransform();
  // With the anchors brought together the size delta is the whole size; apart, it would add to the
  // stretch between them.
  r.SetAnchorMax(r.anchorMin());
  r.SetSizeDelta({w, h});
}

const Texture* Image::Populate(std::vector<Vertex>& vertices, std::vector<int>& indices, const Canvas&) {
  const std::shared_ptr<Sprite>& sprite = shown();
  Rect r = rectTransform().rect();
  const Color c = drawColor();
  if (!sprite && !texture_) {
    AddQuad(vertices, indices, r.xMin(), r.yMin(), r.xMax(), r.yMax(), {0, 0}, {1, 1}, c);
    return nullptr;
  }
  const Texture* texture = sprite ? sprite->texture().get() : texture_.get();
  // A sprite without a texture adds no quad, unlike an image with no picture, which is filled with
  // its colour.
  if (texture == nullptr) return nullptr;
  const Vector2 uv0 = sprite ? sprite->uvMin() : Vector2{0, 0};
  const Vector2 uv1 = sprite ? sprite->uvMax() : Vector2{1, 1};
  const float pw = sprite ? sprite->rect().width : static_cast<float>(texture->width());
  const float ph = sprite ? sprite->rect().height : static_cast<float>(texture->height());

  if (preserveAspect_ && pw > 0 && ph > 0 && r.width > 0 && r.height > 0) {
    const float pictureAspect = pw / ph;
    // The spare room is split by the pivot: a square picture in a 200 x 100 rectangle gets width
    // 100, and with pivot 0.5 moves right by 50.
    if (r.width / r.height > pictureAspect) {
      const float w = r.height * pictureAspect;
      r.x += (r.width - w) * rectTransform().pivot().x;
      r.width = w;
    } else {
      const float h = r.width / pictureAspect;
      r.y += (r.height - h) * rectTransform().pivot().y;
      r.height = h;
    }
  }

  const Vector4 border = sprite ? sprite->border() : Vector4{};
  const bool sliced = type_ == Type::Sliced && sprite && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0);
  if (!sliced) {
    AddQuad(vertices, indices, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv0, uv1, c);
    return texture;
  }
  // Nine quads: the corners keep their size (shrunk together when the rectangle is smaller).
  const float unit = UnitsPerPixel(*sprite);
  float left = border.x * unit, bottom = border.y * unit, right = border.z * unit, top = border.w * unit;
  // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, which leaves the
  // middle no width.
  const float fitX = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1.0f;
  const float fitY = bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1.0f;
  left *= fitX, right *= fitX, bottom *= fitY, top *= fitY;
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // The borders are taken here in unscaled pixels, so a shrunk corner still shows its whole part
  // of the picture.
  const float us[4] = {uv0.x, uv0.x + border.x / tw, uv1.x - border.z / tw, uv1.x};
  const float vs[4] = {uv0.y, uv0.y + border.y / th, uv1.y - border.w / th, uv1.y};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Columns and rows without extent, such as a missing border, add no quad.
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      AddQuad(vertices, indices, xs[x], ys[y], xs[x + 1], ys[y + 1], {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
    }
  }
  return texture;
}

}  // namespace engine
