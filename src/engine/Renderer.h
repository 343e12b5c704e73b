#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Vector3.h"

namespace engine {

class Graphics;
class RenderContext;

// A component that draws its object. Every camera whose culling mask holds the object's layer
// asks each live renderer to Draw, lowest sorting order first and, within one order, the
// farthest first (then in the order they were added). To add a kind of renderer, derive from
// this and draw through the context: it projects, clips and batches.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  // The material drawn with; a default one (the sprite shader) until one is given.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  virtual void Draw(RenderContext& context) = 0;
  // The point whose distance from the camera orders the drawing: the object's position.
  virtual Vector3 sortingPoint() const;

 private:
  Graphics& graphics_;
  std::shared_ptr<Material> material_;
  int sortingOrder_ = 0;
};

}  // namespace engine
