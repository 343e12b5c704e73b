/*
 * Draws a sprite as one textured quad of two triangles. The corners are built in the object's
 * local space, and the object's matrix carries them into the world.
 */
#include "engine/SpriteRenderer.h"

#include <utility>

#include "engine/RenderContext.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

void SpriteRenderer::Draw(RenderContext& context) {
  if (!sprite_) return;
  const Vector2 size = sprite_->size();
  const Vector2 pivot = sprite_->normalizedPivot();
  // The pivot lands on the local origin: a width of 2 with pivot 0.5 spans -1 to 1.
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  Vector2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
  // Flipping swaps texture coordinates only, so the image mirrors inside its rectangle and the
  // quad does not move, even with an off-centre pivot.
  if (flipX_) std::swap(uv0.x, uv1.x);
  if (flipY_) std::swap(uv0.y, uv1.y);
  const RenderContext::Vertex quad[4] = {
      {{x0, y0, 0}, color_, {uv0.x, uv0.y}},
      {{x1, y0, 0}, color_, {uv1.x, uv0.y}},
      {{x1, y1, 0}, color_, {uv1.x, uv1.y}},
      {{x0, y1, 0}, color_, {uv0.x, uv1.y}},
  };
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  context.DrawTriangles(sceneObject().transform().localToWorldMatrix(), quad, kQuad, sprite_->texture().get(),
                        *material());
}

}  // namespace engine
