#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/RenderContext.h"

namespace engine {

class Material;
class Texture;

// What a canvas draws through in one frame: triangles in screen pixels, gathered while they
// share a texture, a look and a clipping rectangle, and handed to the renderer in one call
// per such run. Drawings wholly outside the clipping rectangle (or the screen) are dropped.
class CanvasBatch {
 public:
  using Vertex = RenderContext::Vertex;

  explicit CanvasBatch(RenderContext& context);
  ~CanvasBatch();
  CanvasBatch(const CanvasBatch&) = delete;
  CanvasBatch& operator=(const CanvasBatch&) = delete;

  // Screen pixels from the bottom-left corner; none: the whole screen.
  void SetClip(const std::optional<Rect>& clip);
  const std::optional<Rect>& clip() const { return clip_; }
  // Without indices the vertices are taken three at a time. `texture` null: vertex colours only.
  void Add(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture,
           const Material& material);
  void Flush();

  size_t drawCalls() const { return calls_; }

 private:
  bool Visible(std::span<const Vertex> vertices) const;
  void ApplyClip();

  RenderContext& context_;
  std::optional<Rect> clip_;
  bool clipApplied_ = false;
  const Texture* texture_ = nullptr;
  const Material* material_ = nullptr;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  size_t calls_ = 0;
};

}  // namespace engine
