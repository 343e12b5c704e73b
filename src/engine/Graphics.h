#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Rect.h"
#include "engine/Shader.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Camera;
class Log;
class OverlayDrawer;
class RenderTarget;
class Renderer;
class Screen;
class Texture;

// The engine's drawing: the SDL renderer (the window's, or without a window SDL's software
// renderer drawing into an off-screen picture of the screen's size), the cameras, renderers
// and overlays that draw with it, the active render target, and reading pixels back.
// Main thread only.
class Graphics {
 public:
  Graphics(Screen& screen, Log& log);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The platform's window renderer (not owned); null goes back to drawing off-screen.
  void UseWindowRenderer(SDL_Renderer* renderer);
  bool hasWindowRenderer() const { return window_ != nullptr; }
  // The renderer in use; the off-screen one is made on first use.
  SDL_Renderer* renderer();
  // Changes whenever the renderer does: what was made on an older renderer is gone.
  const std::shared_ptr<const void>& rendererLife();
  int screenWidth() const;
  int screenHeight() const;

  void Add(Camera* camera);
  void Remove(Camera* camera);
  void Add(Renderer* renderer);
  void Remove(Renderer* renderer);
  void AddOverlay(OverlayDrawer* overlay);
  void RemoveOverlay(OverlayDrawer* overlay);
  // Live cameras, lowest depth first.
  std::vector<Camera*> liveCameras() const;
  Camera* mainCamera() const;

  // The loop's render step: clears the screen, draws every live camera and then the
  // overlays. Without a window and with nothing to draw it does nothing.
  void RenderFrame();
  // One camera into its target, now.
  void Render(Camera& camera);
  uint64_t framesRendered() const { return frames_; }

  const std::shared_ptr<RenderTarget>& activeRenderTarget() const { return active_; }
  void SetActiveRenderTarget(std::shared_ptr<RenderTarget> target) { active_ = std::move(target); }

  // Copies `source` (pixels from the bottom-left corner) of the active render target, or of
  // the screen, into `dest` at (destX, destY); what lies outside either is skipped.
  void ReadPixels(const Rect& source, Texture& dest, int destX, int destY);
  // The pixels of `source` of the active target (or the screen), RGBA rows from the bottom;
  // the block is clipped to the target, and `width`/`height` say what was read.
  std::vector<uint8_t> ReadRGBA(const Rect& source, int& width, int& height);
  // Saves the screen as a PNG file once this frame has been drawn (an RGB picture); a file
  // that cannot be written is logged as an error.
  void CaptureScreenshot(std::string path);
  // The loop's step after drawing: the screenshots asked for are written.
  void FinishFrame();

  // Draws the whole texture over the whole render target.
  void Blit(const Texture& source, RenderTarget& dest);

  // The renderer's copy of the texture in a look, brought up to date.
  SDL_Texture* Upload(const Texture& texture, Look look);

 private:
  void DropOffscreen();
  SDL_Texture* ActiveTarget();

  Screen& screen_;
  Log& log_;
  SDL_Renderer* window_ = nullptr;
  SDL_Renderer* offscreen_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::shared_ptr<const void> life_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<OverlayDrawer*> overlays_;
  std::shared_ptr<RenderTarget> active_;
  std::vector<uint8_t> staging_;
  std::vector<std::string> screenshots_;
  uint64_t frames_ = 0;
};

}  // namespace engine
