/*
 * Draws frames through one SDL renderer and reads the pixels back. RenderFrame clears the screen,
 * runs Render for the live cameras by depth, then draws the overlays; FinishFrame afterwards
 * writes the screenshots asked for. renderer() picks the window's renderer or makes an off-screen
 * one, and life_ is the token that tells texture copies whether their renderer still exists, so
 * renderer() has to be called before life_ is used. Engine rows run from the bottom and SDL's from
 * the top, so Upload, ReadRGBA and Render flip y. staging_ is scratch space shared by Upload and
 * ReadRGBA.
 */
#include "engine/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/Color32.h"
#include "engine/ErrorReport.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/OverlayDrawer.h"
#include "engine/RenderContext.h"
#include "engine/RenderTarget.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Texture.h"
#include "engine/Transform.h"

namespace engine {

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }

template <class T>
void Unlist(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}
}  // namespace

Graphics::Graphics(Screen& screen, Log& log) : screen_(screen), log_(log) {}

Graphics::~Graphics() { DropOffscreen(); }

// The renderer goes before the surface it draws into. A window renderer is not touched, as it is
// not owned.
void Graphics::DropOffscreen() {
  if (offscreen_ != nullptr) {
    life_.reset();  // first: copies made on it must not free what the renderer frees
    SDL_DestroyRenderer(offscreen_);
    offscreen_ = nullptr;
  }
  if (surface_ != nullptr) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
}

// life_ gets a new token even for the same pointer, so copies made earlier count as gone and
// Upload makes them again. With null it stays empty until renderer() builds the off-screen one.
void Graphics::UseWindowRenderer(SDL_Renderer* renderer) {
  DropOffscreen();
  window_ = renderer;
  life_ = renderer != nullptr ? std::make_shared<int>(0) : nullptr;
}

SDL_Renderer* Graphics::renderer() {
  if (window_ != nullptr) return window_;
  // A changed screen size means a new surface and renderer, which ends the textures made on the
  // old one; a pointer kept from an earlier call must not be used after that.
  if (offscreen_ != nullptr && (surface_->w != screen_.width() || surface_->h != screen_.height())) DropOffscreen();
  if (offscreen_ == nullptr) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, screen_.width()), std::max(1, screen_.height()), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr) throw std::runtime_error(std::string("cannot make the off-screen picture: ") + SDL_GetError());
    offscreen_ = SDL_CreateSoftwareRenderer(surface_);
    if (offscreen_ == nullptr) {
      // The message is copied first, because the SDL calls in the cleanup could replace it.
      const std::string why = SDL_GetError();
      DropOffscreen();
      throw std::runtime_error("cannot make the software renderer: " + why);
    }
    life_ = std::make_shared<int>(0);
  }
  return offscreen_;
}

const std::shared_ptr<const void>& Graphics::rendererLife() {
  renderer();
  return life_;
}

int Graphics::screenWidth() const { return screen_.width(); }
int Graphics::screenHeight() const { return screen_.height(); }

void Graphics::Add(Camera* camera) { cameras_.push_back(camera); }
void Graphics::Remove(Camera* camera) { Unlist(cameras_, camera); }
void Graphics::Add(Renderer* renderer) { renderers_.push_back(renderer); }
void Graphics::Remove(Renderer* renderer) { Unlist(renderers_, renderer); }
void Graphics::AddOverlay(OverlayDrawer* overlay) { overlays_.push_back(overlay); }
void Graphics::RemoveOverlay(OverlayDrawer* overlay) { Unlist(overlays_, overlay); }

std::vector<Camera*> Graphics::liveCameras() const {
  std::vector<Camera*> live;
  for (Camera* c : cameras_) {
    if (c->isActiveAndEnabled()) live.push_back(c);
  }
  // Stable, so cameras of equal depth draw in the order they were added.
  std::stable_sort(live.begin(), live.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return live;
}

// The first one added wins when several carry the tag; depth plays no part.
Camera* Graphics::mainCamera() const {
  for (Camera* c : cameras_) {
    if (c->isActiveAndEnabled() && c->sceneObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

void Graphics::RenderFrame() {
  const std::vector<Camera*> cameras = liveCameras();
  std::vector<OverlayDrawer*> overlays;
  for (OverlayDrawer* o : overlays_) {
    if (o->overlayVisible()) overlays.push_back(o);
  }
  // With a window the frame goes on even when there is nothing to draw, so the last picture is
  // cleared away.
  if (window_ == nullptr && cameras.empty() && overlays.empty()) return;
  SDL_Renderer* r = renderer();
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderSetViewport(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (Camera* c : cameras) Render(*c);
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const OverlayDrawer* a, const OverlayDrawer* b) { return a->overlayOrder() < b->overlayOrder(); });
  SDL_SetRenderTarget(r, nullptr);
  RenderContext context(*this, r, nullptr, screen_.width(), screen_.height());
  for (OverlayDrawer* o : overlays) {
    try {
      o->DrawOverlay(context);
    } catch (const std::exception& e) {
      LogEscapedException(log_, e);
    }
  }
  ++frames_;
}

void Graphics::Render(Camera& camera) {
  SDL_Renderer* r = renderer();
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  SDL_Texture* target = camera.targetTexture() ? camera.targetTexture()->Target(*this) : nullptr;
  SDL_SetRenderTarget(r, target);
  const Rect pixels = camera.pixelRect();
  // pixelRect measures y from the bottom, SDL from the top: in a target 600 high, a rectangle at y
  // 0 and 300 high gets viewport y 300.
  const SDL_Rect viewport{Round(pixels.x), camera.targetHeight() - Round(pixels.y + pixels.height), Round(pixels.width),
                          Round(pixels.height)};
  if (viewport.w > 0 && viewport.h > 0) {
    SDL_RenderSetViewport(r, &viewport);
    if (camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox) {
      const Color32 bg = Color32::From(camera.backgroundColor());
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
      // A filled rectangle, since SDL_RenderClear ignores the viewport and would wipe what other
      // cameras drew. Its corner is 0, 0 because SDL draws relative to the viewport.
      const SDL_Rect all{0, 0, viewport.w, viewport.h};
      SDL_RenderFillRect(r, &all);
    }
    // Back to front: sorting order, then distance along the camera's axis, then age.
    struct Entry {
      Renderer* renderer;
      float depth;
    };
    std::vector<Entry> visible;
    const Matrix4x4 toCamera = camera.worldToCameraSpace();
    for (Renderer* rd : renderers_) {
      if (!rd->isActiveAndEnabled()) continue;
      // The shift is done before the &: a mask of 5 (binary 101) shows layers 0 and 2 but not 1.
      if ((camera.cullingMask() >> rd->sceneObject().layer() & 1u) == 0) continue;
      visible.push_back({rd, toCamera.MultiplyPoint3x4(rd->sortingPoint()).z});
    }
    // std::sort may reorder equal entries, so sequence() settles ties and things at one depth do
    // not swap places between frames.
    std::sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) {
      if (a.renderer->sortingOrder() != b.renderer->sortingOrder()) {
        return a.renderer->sortingOrder() < b.renderer->sortingOrder();
      }
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.renderer->sequence() < b.renderer->sequence();
    });
    RenderContext context(*this, r, &camera, viewport.w, viewport.h);
    for (const Entry& e : visible) {
      try {
        e.renderer->Draw(context);
      } catch (const std::exception& ex) {
        LogEscapedException(log_, ex);
      }
    }
    SDL_RenderSetViewport(r, nullptr);
  }
  SDL_SetRenderTarget(r, previous);
}

SDL_Texture* Graphics::ActiveTarget() { return active_ ? active_->Target(*this) : nullptr; }

// Clips in bottom-up coordinates, reads in SDL's top-down ones, then reverses the rows. With a
// target 600 high, y 10 and height 20 give y0 10 and y1 30, so SDL reads from row 570. A source
// wholly outside the target gives an empty vector.
std::vector<uint8_t> Graphics::ReadRGBA(const Rect& source, int& width, int& height) {
  SDL_Renderer* r = renderer();
  const int tw = active_ ? active_->width() : screen_.width();
  const int th = active_ ? active_->height() : screen_.height();
  const int x0 = std::max(0, static_cast<int>(std::floor(source.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(source.y)));
  const int x1 = std::min(tw, static_cast<int>(std::floor(source.x)) + static_cast<int>(source.width));
  const int y1 = std::min(th, static_cast<int>(std::floor(source.y)) + static_cast<int>(source.height));
  width = std::max(0, x1 - x0);
  height = std::max(0, y1 - y0);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (rgba.empty()) return rgba;
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, ActiveTarget());
  const SDL_Rect rect{x0, th - y1, width, height};
  staging_.resize(rgba.size());
  const int pitch = width * 4;
  const int rc = SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, staging_.data(), pitch);
  // Put back before the error check, so a throw does not leave the wrong target set.
  SDL_SetRenderTarget(r, previous);
  if (rc != 0) throw std::runtime_error(std::string("cannot read the target's pixels: ") + SDL_GetError());
  const size_t row = static_cast<size_t>(pitch);
  for (int y = 0; y < height; ++y) {
    std::copy_n(staging_.data() + row * static_cast<size_t>(height - 1 - y), row, rgba.data() + row * static_cast<size_t>(y));
  }
  return rgba;
}

void Graphics::ReadPixels(const Rect& source, Texture& dest, int destX, int destY) {
  int width = 0, height = 0;
  const std::vector<uint8_t> rgba = ReadRGBA(source, width, height);
  // Where the read block starts inside the requested one (it was clipped to the target).
  const int skipX = std::max(0, -static_cast<int>(std::floor(source.x)));
  // With source.y at -5, five rows were clipped away, so the first row read belongs at destY + 5.
  const int skipY = std::max(0, -static_cast<int>(std::floor(source.y)));
  for (int y = 0; y < height; ++y) {
    const int ty = destY + skipY + y;
    if (ty < 0 || ty >= dest.height()) continue;
    for (int x = 0; x < width; ++x) {
      const int tx = destX + skipX + x;
      if (tx < 0 || tx >= dest.width()) continue;
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      dest.SetPixel32(tx, ty, {p[0], p[1], p[2], p[3]});
    }
  }
}

void Graphics::CaptureScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

void Graphics::FinishFrame() {
  if (screenshots_.empty()) return;
  // Taken out first, so a failed capture is dropped rather than tried again next frame.
  const std::vector<std::string> paths = std::move(screenshots_);
  screenshots_.clear();
  const std::shared_ptr<RenderTarget> active = std::move(active_);
  active_.reset();  // the screen, whatever is active
  try {
    int w = 0, h = 0;
    const std::vector<uint8_t> rgba =
        ReadRGBA({0, 0, static_cast<float>(screen_.width()), static_cast<float>(screen_.height())}, w, h);
    const std::vector<uint8_t> png = ImageCodec::EncodePNG(w, h, rgba, 3);
    for (const std::string& path : paths) {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      // The stream is tested after the write, so a path that could not be opened is caught here
      // too.
      if (!out) log_.Error("cannot write the screenshot " + path);
    }
  } catch (const std::exception& e) {
    log_.Error(std::string("cannot take a screenshot: ") + e.what());
  }
  active_ = active;
}

void Graphics::Blit(const Texture& source, RenderTarget& dest) {
  SDL_Renderer* r = renderer();
  SDL_Texture* t = Upload(source, Look::Normal);
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, dest.Target(*this));
  // Without blending, the source's alpha is copied as it is instead of mixing with what dest held.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, t, nullptr, nullptr);
  SDL_SetRenderTarget(r, previous);
}

// Each look has its own cached copy, made again when the renderer or size changed and refilled
// when the version differs. Throws if SDL cannot make the texture.
SDL_Texture* Graphics::Upload(const Texture& texture, Look look) {
  SDL_Renderer* r = renderer();
  GpuTexture& copy = texture.GpuCopy(static_cast<int>(look));
  int w = 0, h = 0;
  // A copy from another renderer leaves w and h at 0, which differs from the size of a non-empty
  // texture, so it is replaced below.
  if (copy.MadeBy(life_)) SDL_QueryTexture(copy.get(), nullptr, nullptr, &w, &h);
  if (w != texture.width() || h != texture.height()) {
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
    if (t == nullptr) throw std::runtime_error(std::string("cannot upload a texture: ") + SDL_GetError());
    // Assigning frees the old copy if its renderer lives and sets version to 0, so a source at
    // another version is filled below.
    copy = GpuTexture(t, life_);
  }
  if (copy.version != texture.version()) {
    // The renderer's rows run from the top.
    const std::vector<uint8_t> rgba = texture.GetRGBA();
    const size_t row = static_cast<size_t>(texture.width()) * 4;
    const size_t rows = static_cast<size_t>(texture.height());
    staging_.resize(rgba.size());
    for (size_t y = 0; y < rows; ++y) std::copy_n(rgba.data() + row * (rows - 1 - y), row, staging_.data() + row * y);
    if (look == Look::Gray || look == Look::Light || look == Look::Dark) {
      for (size_t i = 0; i < staging_.size(); i += 4) {
        const Color c = Shader::Apply(look, Color32{staging_[i], staging_[i + 1], staging_[i + 2], staging_[i + 3]}.ToColor());
        const Color32 b = Color32::From(c);
        // Alpha is not written back, so the look changes colour only.
        staging_[i] = b.r, staging_[i + 1] = b.g, staging_[i + 2] = b.b;
      }
    }
    SDL_UpdateTexture(copy.get(), nullptr, staging_.data(), static_cast<int>(row));
    copy.version = texture.version();
  }
  // Set on each call, so a change of filter mode takes effect without a new version.
  SDL_SetTextureScaleMode(copy.get(), texture.filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return copy.get();
}

}  // namespace engine
