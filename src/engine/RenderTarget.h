#pragma once
#include <string>

#include "engine/GpuTexture.h"

struct SDL_Texture;

namespace engine {

class Graphics;

// A picture the renderer draws into (scripts know it as RenderTexture): a camera's target,
// or the source of ReadPixels while it is the active render target. Its pixels live on the
// renderer only; it starts transparent black.
class RenderTarget {
 public:
  RenderTarget(int width, int height, int depth = 24);

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Makes the renderer's picture now (otherwise it is made when first drawn into).
  bool Create();
  // Frees the renderer's picture; the next use makes a new, cleared one.
  void Release() { gpu_.Reset(); }
  bool IsCreated() const { return gpu_.get() != nullptr; }

  // The renderer's picture, made on demand.
  SDL_Texture* Target(Graphics& graphics);

 private:
  int width_;
  int height_;
  int depth_;
  std::string name_;
  GpuTexture gpu_;
};

}  // namespace engine
