/*
 * Frees or hands over an SDL texture so that one owner is left; once life_ has expired, the
 * renderer has already freed it.
 */
#include "engine/GpuTexture.h"

#include <SDL.h>

namespace engine {

GpuTexture& GpuTexture::operator=(GpuTexture&& o) noexcept {
  if (this != &o) {
    Reset();
    texture_ = o.texture_;
    life_ = std::move(o.life_);
    version = o.version;
    o.texture_ = nullptr;
  }
  return *this;
}

void GpuTexture::Reset() {
  if (texture_ != nullptr && !life_.expired()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  life_.reset();
  version = 0;
}

}  // namespace engine
