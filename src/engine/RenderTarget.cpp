/*
 * Makes the renderer-side picture of a render target on demand: the constructor only checks the
 * size, and the first Target call creates the texture, clears it and keeps it for later calls.
 */
#include "engine/RenderTarget.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Graphics.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height, int depth) : width_(width), height_(height), depth_(depth) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    throw std::invalid_argument("a render target's width and height are 1 to 16384, not " + std::to_string(width) +
                                " x " + std::to_string(height));
  }
}

bool RenderTarget::Create() { return Target(Engine::Current().graphics()) != nullptr; }

SDL_Texture* RenderTarget::Target(Graphics& graphics) {
  // A picture from another renderer life fails this test and is replaced below by a new, cleared
  // one.
  if (gpu_.MadeBy(graphics.rendererLife())) return gpu_.get();
  SDL_Renderer* r = graphics.renderer();
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (t == nullptr) throw std::runtime_error(std::string("cannot make a render target: ") + SDL_GetError());
  gpu_ = GpuTexture(t, graphics.rendererLife());
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Clearing works on the current target, so the one in use is noted here and put back afterwards.
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, t);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, previous);
  return t;
}

}  // namespace engine
