#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Task.h"

// The picture bytes that remote images have fetched, by address, shared by every AnsycImage of
// the run and kept as fetched (encoded), so a picture shown again is shown at once. Only
// AnsycImage.ClearCache empties it.
struct AnsycImageCache {
  std::map<std::string, std::vector<uint8_t>> kv;
};

// An image that shows a picture fetched from an address (http, https, file:// or a package
// path, whatever the engine's web request reads), from the shared cache when it holds the
// address. Events: "EVENT_ANSYC_IMAGE_LOADED" (path, from the cache) when a picture has been
// put on the image, and "EVENT_ANSYC_IMAGE_CACHED" (address) when a download finished after
// the image had been given another address and was only cached. Addresses with a version
// query ("?v=") are not cached by the image that shows them. Textures are 16 bits a pixel.
class AnsycImage : public engine::Image {
 public:
  void StartLoadUrl(const std::string& newPath);
  // Empties the whole cache when it holds more than `count` pictures.
  static void ClearCache(int count);
  static AnsycImageCache& Cache();
  void LoadFromCache(const std::string& cachedPath);

  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  std::string url;
  bool done = false;
  bool is_loading = false;
  std::string path;

 private:
  engine::Task LoadFromUrl();
  // Puts the picture of `bytes` on the image; false when they are no picture.
  bool Show(const std::vector<uint8_t>& bytes);
};
