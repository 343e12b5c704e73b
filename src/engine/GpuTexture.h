#pragma once
#include <cstdint>
#include <memory>

struct SDL_Texture;

namespace engine {

// One SDL texture made on the engine's renderer. The renderer frees all of its textures
// when it goes, so this one frees its texture only while the renderer that made it lives.
class GpuTexture {
 public:
  GpuTexture() = default;
  GpuTexture(SDL_Texture* texture, std::weak_ptr<const void> rendererLife)
      : texture_(texture), life_(std::move(rendererLife)) {}
  ~GpuTexture() { Reset(); }
  GpuTexture(GpuTexture&& o) noexcept : version(o.version), texture_(o.texture_), life_(std::move(o.life_)) {
    o.texture_ = nullptr;
  }
  GpuTexture& operator=(GpuTexture&& o) noexcept;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  // The texture, or null when there is none or its renderer has gone.
  SDL_Texture* get() const { return life_.expired() ? nullptr : texture_; }
  bool MadeBy(const std::shared_ptr<const void>& rendererLife) const {
    return texture_ != nullptr && !life_.owner_before(rendererLife) && !rendererLife.owner_before(life_) &&
           !life_.expired();
  }
  void Reset();

  // The content version of the source it was last filled from.
  uint64_t version = 0;

 private:
  SDL_Texture* texture_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
