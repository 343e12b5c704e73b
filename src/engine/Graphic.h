#pragma once
#include <memory>
#include <vector>

#include "engine/CanvasBatch.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Something a canvas draws over its rectangle: an image, a label. The canvas that draws it
// is the nearest one up the hierarchy; the object's transform becomes a RectTransform when
// the graphic wakes. Only graphics with `raycastTarget` stop the pointer (GraphicRaycaster).
class Graphic : public Component {
 public:
  using Vertex = CanvasBatch::Vertex;

  Graphic();

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Multiplies the colour: the look a selectable's state gives its target graphic.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  // Never null: every graphic starts with a material of its own on "UI/Default".
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  RectTransform& rectTransform() const;
  Canvas* canvas() const;
  // The colour the vertices carry.
  Color drawColor() const { return color_ * tint_; }

  void Awake() override;
  // A graphic has no per-frame callbacks (a kind that needs them says so), so hundreds of them
  // cost the loop nothing.
  bool HasFrameCallbacks() const override { return false; }

  // Adds its triangles, in screen pixels, to the canvas's batch.
  virtual void Draw(CanvasBatch& batch, const Canvas& canvas);
  // Whether a point of the screen falls on it: inside its rectangle by default.
  virtual bool Contains(Vector2 screenPoint) const;

 protected:
  // The triangles in the rectangle's local space and the texture they sample (null: none).
  virtual const Texture* Populate(std::vector<Vertex>& vertices, std::vector<int>& indices, const Canvas& canvas);
  // The settings every graphic has, from another.
  void CopyGraphic(const Graphic& other);
  // Local-space triangles taken to the screen.
  void AddTransformed(CanvasBatch& batch, const Texture* texture);

  std::vector<Vertex> vertices_;
  std::vector<int> indices_;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  std::shared_ptr<Material> material_;
  bool raycastTarget_ = true;
};

// A rectangle of the parent's space as four corners, in the order of GetLocalCorners.
void AddQuad(std::vector<Graphic::Vertex>& vertices, std::vector<int>& indices, float x0, float y0, float x1, float y1,
             Vector2 uv0, Vector2 uv1, const Color& color);

}  // namespace engine
