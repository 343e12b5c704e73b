/*
 * Gathers triangles into one vertex list and one index list and draws them as late as it can. Add
 * starts a new run when the texture or the material's look or tint changes, SetClip when the
 * rectangle does. Both do so through Flush, which applies the clip, draws, counts the call and
 * empties the lists. Submission order is kept, so later shapes cover earlier ones.
 */
#include "engine/CanvasBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Material.h"

namespace engine {

namespace {
// Two materials draw alike when they give the same look and tint.
bool SameDrawing(const Material& a, const Material& b) { return a.look() == b.look() && a.color() == b.color(); }
}  // namespace

CanvasBatch::CanvasBatch(RenderContext& context) : context_(context) {}

CanvasBatch::~CanvasBatch() {
  Flush();
  // The renderer outlives the batch, so a clip left set would cut whatever is drawn next.
  if (clipApplied_) SDL_RenderSetClipRect(context_.sdl(), nullptr);
}

void CanvasBatch::SetClip(const std::optional<Rect>& clip) {
  if (clip == clip_) return;
  // What is already gathered belongs to the old rectangle and must be drawn before that is
  // replaced.
  Flush();
  clip_ = clip;
}

bool CanvasBatch::Visible(std::span<const Vertex> vertices) const {
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  const Rect screen{0, 0, static_cast<float>(context_.width()), static_cast<float>(context_.height())};
  const Rect area = clip_ ? *clip_ : screen;
  return x1 > area.xMin() && x0 < area.xMax() && y1 > area.yMin() && y0 < area.yMax() && x1 > 0 && y1 > 0 &&
         x0 < screen.xMax() && y0 < screen.yMax();
}

void CanvasBatch::Add(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture,
                      const Material& material) {
  if (vertices.empty() || !Visible(vertices)) return;
  if (!vertices_.empty() && (texture != texture_ || !SameDrawing(material, *material_))) Flush();
  texture_ = texture;
  // Only the addresses are kept, so texture and material must live until the next Flush.
  material_ = &material;
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  if (indices.empty()) {
    for (size_t i = 0; i < vertices.size() / 3 * 3; ++i) indices_.push_back(base + static_cast<int>(i));
  } else {
    for (int i : indices) {
      if (i < 0 || static_cast<size_t>(i) >= vertices.size()) break;  // a bad index ends the list
      indices_.push_back(base + i);
    }
    // Drops an unfinished triangle: a bad fifth index leaves four, cut to three. Earlier additions
    // end on whole triangles, so theirs stay intact.
    indices_.resize(indices_.size() / 3 * 3);
  }
}

void CanvasBatch::ApplyClip() {
  if (!clip_) {
    if (clipApplied_) SDL_RenderSetClipRect(context_.sdl(), nullptr);
    clipApplied_ = false;
    return;
  }
  // SDL counts rows from the top.
  const int x0 = static_cast<int>(std::floor(clip_->xMin())), x1 = static_cast<int>(std::ceil(clip_->xMax()));
  const int y0 = static_cast<int>(std::floor(clip_->yMin())), y1 = static_cast<int>(std::ceil(clip_->yMax()));
  // With a height of 600, a clip from y 100.5 to 200.2 widens to 100..201 and becomes top row 399,
  // height 101. An inverted rectangle, left by masks that do not overlap, gets size 0.
  const SDL_Rect r{x0, context_.height() - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(context_.sdl(), &r);
  clipApplied_ = true;
}

void CanvasBatch::Flush() {
  if (vertices_.empty()) return;
  ApplyClip();
  context_.DrawScreenTriangles(vertices_, indices_, texture_, *material_);
  ++calls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
