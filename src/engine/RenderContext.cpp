/*
 * Converts triangles to SDL vertices and submits them in one batch per call. DrawTriangles moves
 * vertices to camera space, cuts triangles at the near plane where needed and projects them;
 * DrawScreenTriangles only flips pixel coordinates. Both set tint_ before colouring vertices,
 * refill the shared batch and end in Submit, which chooses the texture copy and the blend mode.
 */
#include "engine/RenderContext.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Color32.h"
#include "engine/Graphics.h"

namespace engine {

RenderContext::RenderContext(Graphics& graphics, SDL_Renderer* renderer, const Camera* camera, int width, int height)
    : graphics_(graphics), renderer_(renderer), camera_(camera), width_(width), height_(height) {
  // The overlay pass has no projection; DrawTriangles returns at once without a camera.
  if (camera == nullptr) return;
  worldToCamera_ = camera->worldToCameraSpace();
  orthographic_ = camera->orthographic();
  // A viewport without height would otherwise divide by zero.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  if (orthographic_) {
    scaleY_ = 1.0f / camera->orthographicSize();
  } else {
    // A field of view of 90 degrees gives a scale of 1: at depth 10, a point 10 units up reaches
    // the top edge.
    scaleY_ = 1.0f / std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
  }
  // A viewport twice as wide as high halves the horizontal scale, which keeps shapes in
  // proportion.
  scaleX_ = scaleY_ / aspect;
  near_ = camera->nearClipPlane();
  far_ = camera->farClipPlane();
}

SDL_Color RenderContext::VertexColor(const Color& c, Look look, bool textured) const {
  Color shown = c * tint_;
  // A textured drawing takes its look from the texture's copy; gray also greys the tint.
  if (!textured || look == Look::Gray) shown = Shader::Apply(look, shown);
  const Color32 b = Color32::From(shown);
  return {b.r, b.g, b.b, b.a};
}

SDL_Vertex RenderContext::Project(const Clip& v) const {
  float nx = v.p.x * scaleX_, ny = v.p.y * scaleY_;
  if (!orthographic_) {
    // Dividing by depth needs a z above zero. Callers pass only points at or beyond the near
    // plane, so this rests on that plane being in front of the camera.
    nx /= v.p.z;
    ny /= v.p.z;
  }
  SDL_Vertex out{};
  // SDL counts y downwards, so ny = 1 becomes row 0 and ny = -1 the full height.
  out.position = {(nx + 1) * 0.5f * static_cast<float>(width_), (1 - ny) * 0.5f * static_cast<float>(height_)};
  out.tex_coord = {v.uv.x, 1 - v.uv.y};
  return out;
}

void RenderContext::DrawTriangles(const Matrix4x4& localToWorld, std::span<const Vertex> vertices,
                                  std::span<const int> indices, const Texture* texture, const Material& material,
                                  const Color& tint) {
  if (camera_ == nullptr || vertices.empty()) return;
  const Look look = material.look();
  tint_ = tint * material.color();
  const bool textured = texture != nullptr;
  const Matrix4x4 toCamera = worldToCamera_ * localToWorld;
  // A member, so its memory is reused from call to call.
  clip_.clear();
  bool allInFront = true;
  for (const Vertex& v : vertices) {
    clip_.push_back({toCamera.MultiplyPoint3x4(v.position), v.color, v.uv});
    // One vertex behind the near plane sends the whole call down the clipping path.
    allInFront = allInFront && clip_.back().p.z >= near_;
  }
  // Leftover corners are ignored: 8 indices draw two triangles.
  const size_t triangleCorners = indices.empty() ? vertices.size() / 3 * 3 : indices.size() / 3 * 3;
  auto corner = [&](size_t i) -> size_t {
    // A negative index becomes a huge size_t, which the bounds checks below reject.
    return indices.empty() ? i : static_cast<size_t>(indices[i]);
  };
  batch_.vertices.clear();
  batch_.indices.clear();
  if (allInFront) {
    // Vertices are projected once and stay shared, so the original indices remain valid in the
    // batch.
    for (const Clip& c : clip_) {
      SDL_Vertex v = Project(c);
      v.color = VertexColor(c.c, look, textured);
      batch_.vertices.push_back(v);
    }
    for (size_t i = 0; i < triangleCorners; i += 3) {
      const size_t a = corner(i), b = corner(i + 1), c = corner(i + 2);
      if (a >= clip_.size() || b >= clip_.size() || c >= clip_.size()) continue;  // a bad index draws nothing
      // Dropped only when all three corners are too far; a triangle crossing the far plane is
      // drawn whole.
      if (clip_[a].p.z > far_ && clip_[b].p.z > far_ && clip_[c].p.z > far_) continue;
      batch_.indices.insert(batch_.indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
    }
  } else {
    // Some corners are behind the near plane: each triangle is cut there and fanned out.
    auto push = [&](const Clip& c) {
      SDL_Vertex v = Project(c);
      v.color = VertexColor(c.c, look, textured);
      batch_.vertices.push_back(v);
      return static_cast<int>(batch_.vertices.size() - 1);
    };
    // Cutting a triangle with one plane leaves at most four corners.
    Clip polygon[4];
    for (size_t i = 0; i < triangleCorners; i += 3) {
      const size_t ids[3] = {corner(i), corner(i + 1), corner(i + 2)};
      if (ids[0] >= clip_.size() || ids[1] >= clip_.size() || ids[2] >= clip_.size()) continue;
      int n = 0;
      for (int k = 0; k < 3; ++k) {
        const Clip& a = clip_[ids[k]];
        const Clip& b = clip_[ids[(k + 1) % 3]];
        const bool aIn = a.p.z >= near_, bIn = b.p.z >= near_;
        if (aIn) polygon[n++] = a;
        if (aIn != bIn) {
          // The ends lie on opposite sides of the plane, so the divisor is not zero. Depths 0.5
          // and 2.5 with the near plane at 1 give t = 0.25.
          const float t = (near_ - a.p.z) / (b.p.z - a.p.z);
          polygon[n++] = {Vector3::LerpUnclamped(a.p, b.p, t), Color::LerpUnclamped(a.c, b.c, t),
                          Vector2::LerpUnclamped(a.uv, b.uv, t)};
        }
      }
      // A triangle wholly behind the plane leaves no corners.
      if (n < 3) continue;
      const int first = push(polygon[0]);
      int previous = push(polygon[1]);
      // Four corners make two triangles, 0-1-2 and 0-2-3, in the original winding.
      for (int k = 2; k < n; ++k) {
        const int current = push(polygon[k]);
        batch_.indices.insert(batch_.indices.end(), {first, previous, current});
        previous = current;
      }
    }
  }
  Submit(texture, look);
}

void RenderContext::DrawScreenTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                        const Texture* texture, const Material& material, const Color& tint) {
  if (vertices.empty()) return;
  const Look look = material.look();
  tint_ = tint * material.color();
  const bool textured = texture != nullptr;
  batch_.vertices.clear();
  batch_.indices.clear();
  for (const Vertex& v : vertices) {
    SDL_Vertex s{};
    // In a viewport 600 high, y = 100 from the bottom becomes 500 from the top.
    s.position = {v.position.x, static_cast<float>(height_) - v.position.y};
    s.tex_coord = {v.uv.x, 1 - v.uv.y};
    s.color = VertexColor(v.color, look, textured);
    batch_.vertices.push_back(s);
  }
  const size_t corners = indices.empty() ? vertices.size() / 3 * 3 : indices.size() / 3 * 3;
  for (size_t i = 0; i < corners; ++i) {
    const int index = indices.empty() ? static_cast<int>(i) : indices[i];
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
      batch_.indices.resize(batch_.indices.size() / 3 * 3);  // a bad index ends the list; what came before is drawn
      break;
    }
    batch_.indices.push_back(index);
  }
  Submit(texture, look);
}

void RenderContext::Submit(const Texture* texture, Look look) {
  // Checked before the upload, so a call with nothing to draw does not touch the texture.
  if (batch_.indices.empty()) return;
  SDL_Texture* t = texture != nullptr ? graphics_.Upload(*texture, look) : nullptr;
  const SDL_BlendMode blend = look == Look::Additive ? SDL_BLENDMODE_ADD
                              : look == Look::Opaque ? SDL_BLENDMODE_NONE
                                                     : SDL_BLENDMODE_BLEND;
  batch_.Submit(renderer_, t, blend);
  // Adds up over the context's life and counts the triangles produced by clipping, not those
  // handed in.
  triangles_ += batch_.indices.size() / 3;
}

}  // namespace engine
