/*
 * Shows a remote picture on an image, taking its bytes from the shared cache or downloading them
 * in a task. StartLoadUrl records the wanted path and goes to LoadFromCache or starts LoadFromUrl;
 * both use Show to decode the bytes and set the sprite. Since the path can change while a download
 * is pending, the finished request's own address decides whether the picture is shown or only
 * cached.
 */
#include "ui/AnsycImage.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/WebRequest.h"

namespace {
void Send(const std::string& name, std::vector<engine::EventChannel::Arg> args) {
  engine::Engine::Current().events().Send(name, args);
}
}  // namespace

AnsycImageCache& AnsycImage::Cache() { return engine::Engine::Current().subsystems().Get<AnsycImageCache>(); }

void AnsycImage::ClearCache(int count) {
  auto& kv = Cache().kv;
  // The signed cast keeps a negative count meaningful: with -1 even an empty cache counts as over
  // the limit, where an unsigned comparison would turn -1 into a huge number.
  if (static_cast<int64_t>(kv.size()) > count) kv.clear();
}

void AnsycImage::StartLoadUrl(const std::string& newPath) {
  path = newPath;
  if (Cache().kv.contains(path)) {
    LoadFromCache(path);
    return;
  }
  if (path.empty()) engine::Engine::Current().log().Info("this.path is empty");
  is_loading = true;
  StartTask(LoadFromUrl());
}

bool AnsycImage::Show(const std::vector<uint8_t>& bytes) {
  const auto picture = engine::ImageCodec::Decode(bytes);
  if (!picture) return false;
  auto texture = std::make_shared<engine::Texture>(picture->width, picture->height, engine::TextureFormat::ARGB4444);
  texture->SetRGBA(picture->rgba);
  texture->Apply();
  const engine::Rect all{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  SetSprite(engine::Sprite::Create(std::move(texture), all, {0.5f, 0.5f}));
  return true;
}

void AnsycImage::LoadFromCache(const std::string& cachedPath) {
  auto it = Cache().kv.find(cachedPath);
  // Show runs only when the address was found, so a missing entry and undecodable bytes end in the
  // same log line.
  if (it == Cache().kv.end() || !Show(it->second)) {
    engine::Engine::Current().log().Error("image decode error,path:" + cachedPath);
    return;
  }
  done = true;
  Send("EVENT_ANSYC_IMAGE_LOADED", {cachedPath, true});
}

engine::Task AnsycImage::LoadFromUrl() {
  engine::WebRequest request = engine::WebRequest::Get(path);
  co_await request;
  is_loading = false;
  auto& log = engine::Engine::Current().log();
  if (!request.error().empty()) {
    log.Info("image download error:" + request.error() + ",path:" + path);
    co_return;
  }
  auto& kv = Cache().kv;
  const std::string& address = request.url();
  if (address != path) {
    // This image has moved on; the picture is kept for whoever asks for it (if it is one).
    if (!kv.contains(address) && engine::ImageCodec::Decode(request.bytes())) {
      kv.emplace(address, request.bytes());
      Send("EVENT_ANSYC_IMAGE_CACHED", {address});
    }
    co_return;
  }
  // Another image may have cached this address while the download ran; its copy is then used and
  // the event reports a cached picture.
  if (kv.contains(path)) {
    LoadFromCache(path);
    co_return;
  }
  if (!Show(request.bytes())) {
    // Not a picture: nothing shown, and nothing cached that would fail again.
    log.Error("image decode error,path:" + path);
    co_return;
  }
  if (address.find("?v=") == std::string::npos) kv.emplace(path, request.bytes());
  done = true;
  Send("EVENT_ANSYC_IMAGE_LOADED", {path, false});
}

engine::Component* AnsycImage::CloneInto(engine::SceneObject& target, engine::CloneMap&) const {
  AnsycImage& copy = target.AddComponent<AnsycImage>();
  copy.CopyGraphic(*this);
  copy.SetSprite(sprite());
  copy.SetType(type());
  copy.SetPreserveAspect(preserveAspect());
  // Only url is carried over; path, done and is_loading keep their defaults on the copy.
  copy.url = url;
  return &copy;
}
