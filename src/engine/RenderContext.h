#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Texture.h"
#include "engine/TriangleBatch.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Camera;
class Graphics;

// What a renderer draws through during one camera's pass (or the screen overlay pass): the
// target's renderer, the camera's projection, and the drawing calls. A renderer hands over
// triangles; the context takes them through the camera, clips them at the near plane, colours
// them by the material's look and submits them to SDL in one batch per call.
class RenderContext {
 public:
  struct Vertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv;  // 0..1 across the texture from its bottom-left corner
  };

  // A camera's pass (camera set) or the overlay pass (camera null); `width` × `height` are the
  // viewport's pixels.
  RenderContext(Graphics& graphics, SDL_Renderer* renderer, const Camera* camera, int width, int height);

  Graphics& graphics() const { return graphics_; }
  SDL_Renderer* sdl() const { return renderer_; }
  const Camera* camera() const { return camera_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Triangles in an object's local space, seen through the camera. Without indices the
  // vertices are taken three at a time. `texture` null draws the vertex colours alone.
  void DrawTriangles(const Matrix4x4& localToWorld, std::span<const Vertex> vertices, std::span<const int> indices,
                     const Texture* texture, const Material& material, const Color& tint = Color::white());
  // Triangles in viewport pixels (x right, y up from the bottom-left corner; z unused).
  void DrawScreenTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture,
                           const Material& material, const Color& tint = Color::white());

  size_t trianglesSubmitted() const { return triangles_; }

 private:
  struct Clip {
    Vector3 p;  // camera space
    Color c;
    Vector2 uv;
  };
  SDL_Vertex Project(const Clip& v) const;
  SDL_Color VertexColor(const Color& c, Look look, bool textured) const;
  void Submit(const Texture* texture, Look look);

  Graphics& graphics_;
  SDL_Renderer* renderer_;
  const Camera* camera_;
  int width_;
  int height_;
  Matrix4x4 worldToCamera_;
  bool orthographic_ = true;
  float scaleX_ = 1, scaleY_ = 1;  // camera units to -1..1
  float near_ = 0, far_ = 0;
  Color tint_;
  TriangleBatch batch_;
  std::vector<Clip> clip_;
  size_t triangles_ = 0;
};

}  // namespace engine
