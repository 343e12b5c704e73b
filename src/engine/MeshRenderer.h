#pragma once
#include <vector>

#include "engine/RenderContext.h"
#include "engine/Renderer.h"

namespace engine {

// Draws the mesh of its object's MeshFilter with its material (the material's main texture,
// tinted by its colour and the vertex colours).
class MeshRenderer : public Renderer {
 public:
  void Draw(RenderContext& context) override;
  bool HasFrameCallbacks() const override { return false; }

 private:
  std::vector<RenderContext::Vertex> scratch_;
};

}  // namespace engine
