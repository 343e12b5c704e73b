/*
 * Turns a UI element's rectangle into coloured, textured triangles for a canvas batch. Draw has
 * Populate fill the two scratch vectors in local space, then AddTransformed moves them to the
 * screen and hands them over with the material. A subclass can replace Populate alone and keep the
 * rest.
 */
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/SceneObject.h"
#include "engine/Shader.h"

namespace engine {

// Indices count from the vertices already there, so quads can share one buffer: with 4 present,
// the new ones are 4, 5, 6 and 4, 6, 7.
void AddQuad(std::vector<Graphic::Vertex>& vertices, std::vector<int>& indices, float x0, float y0, float x1, float y1,
             Vector2 uv0, Vector2 uv1, const Color& color) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back({{x0, y0, 0}, color, {uv0.x, uv0.y}});
  vertices.push_back({{x0, y1, 0}, color, {uv0.x, uv1.y}});
  vertices.push_back({{x1, y1, 0}, color, {uv1.x, uv1.y}});
  vertices.push_back({{x1, y0, 0}, color, {uv1.x, uv0.y}});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Graphic::Graphic() : material_(std::make_shared<Material>(Shader::UIDefault())) {}

void Graphic::Awake() { RectTransform::Require(sceneObject()); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : std::make_shared<Material>(Shader::UIDefault());
}

// The material is shared with the other graphic, not duplicated, and the tint is left as it is.
void Graphic::CopyGraphic(const Graphic& other) {
  color_ = other.color_;
  material_ = other.material_;
  raycastTarget_ = other.raycastTarget_;
}

RectTransform& Graphic::rectTransform() const { return RectTransform::Require(sceneObject()); }

// A disabled canvas is passed over and the search goes on to the parents.
Canvas* Graphic::canvas() const {
  for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

const Texture* Graphic::Populate(std::vector<Vertex>& vertices, std::vector<int>& indices, const Canvas&) {
  const Rect& r = rectTransform().rect();
  AddQuad(vertices, indices, r.xMin(), r.yMin(), r.xMax(), r.yMax(), {0, 0}, {1, 1}, drawColor());
  return nullptr;
}

void Graphic::AddTransformed(CanvasBatch& batch, const Texture* texture) {
  const Matrix4x4& toScreen = rectTransform().localToWorldMatrix();
  // Positions are overwritten in place, so this must run once per Populate.
  for (Vertex& v : vertices_) v.position = toScreen.MultiplyPoint3x4(v.position);
  batch.Add(vertices_, indices_, texture, *material_);
}

void Graphic::Draw(CanvasBatch& batch, const Canvas& canvas) {
  vertices_.clear();
  indices_.clear();
  const Texture* texture = Populate(vertices_, indices_, canvas);
  if (vertices_.empty()) return;
  AddTransformed(batch, texture);
}

bool Graphic::Contains(Vector2 screenPoint) const {
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

}  // namespace engine
