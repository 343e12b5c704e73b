/*
 * Builds terrain pictures for the scripts and adds small helpers for scene, view and files. Atlas
 * pixels are held in mainColors; CopyPixels moves blocks of them into the bottom or the upper
 * layer, as is_bottom says, and FinishOneTarget blends the upper layer into the bottom one, from
 * which WriteBottomInto fills a texture. PrepareTarget has to come first, since the width it sets
 * is the row stride of both layers. Writes to the upper layer are flagged per tile, so clearing
 * and blending visit flagged tiles alone. The other helpers use none of this state.
 */
#include "ui/Utils.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bundles/AssetBundleMgr.h"
#include "common/DESEncrypt.h"
#include "engine/Engine.h"
#include "engine/RainEffect.h"
#include "map/Arrow.h"
#include "map/CameraSnapshot.h"
#include "map/PolygonDrawer.h"
#include "ui/LayerOps.h"

engine::ObjectRef<engine::Texture> Utils::textureMain;
int Utils::mainWidth = 0;
int Utils::mainHeight = 0;
std::vector<engine::Color> Utils::mainColors;
std::shared_ptr<engine::Texture> Utils::textureTarget;
int Utils::target_w = 0;
int Utils::target_h = 0;
int Utils::target_len = 0;
bool Utils::is_bottom = true;
std::vector<uint8_t> Utils::upperTiles_;
int Utils::tilesAcross_ = 0;

namespace {
// Reserved when the program starts; pages become resident only where a picture writes.
ColorLayer bottomLayer(Utils::kLayerCapacity);
ColorLayer upperLayer(Utils::kLayerCapacity);
}  // namespace

// A picture takes the first target_len values of a layer, row after row with target_w values to a
// row, so (x, y) is at y * target_w + x.
ColorLayer& Utils::targetColors_bottom() { return bottomLayer; }
ColorLayer& Utils::targetColors() { return upperLayer; }

void Utils::PrepareTextureMain() {
  if (textureMain) return;
  auto* atlas = dynamic_cast<engine::Texture*>(AssetBundleMgr::GetAsset("atlas/terrain", "terrain", "main"));
  // The cast gives null both for a missing asset and for one of another type. The check comes
  // before the fields are set, so a failed load leaves them as they were.
  if (atlas == nullptr) {
    throw std::runtime_error("the terrain atlas (atlas/terrain, asset \"terrain\" of module main) is missing or not a texture");
  }
  textureMain = atlas;
  mainWidth = atlas->width();
  mainHeight = atlas->height();
  // CopyPixels reads this copy, not the texture, so later changes to the texture's pixels do not
  // show in it.
  mainColors = atlas->GetPixels();
}

void Utils::PrepareTarget(int w, int h) {
  PrepareTextureMain();
  // Negative sizes are refused first, since the casts would turn them into huge values; the
  // product is taken in size_t because it could overflow an int.
  if (w < 0 || h < 0 || static_cast<size_t>(w) * static_cast<size_t>(h) > kLayerCapacity) {
    throw std::invalid_argument("a terrain target of " + std::to_string(w) + " x " + std::to_string(h) +
                                " exceeds the layers' " + std::to_string(kLayerCapacity) + " values");
  }
  // This must run before the size fields change: ForEachUpperRun works out where the flagged tiles
  // lie from target_w, target_h and tilesAcross_.
  if (w != target_w || h != target_h) ClearUpper();  // the tiles are of the old size
  target_w = w;
  target_h = h;
  target_len = w * h;
  // Rounded up, so a partial tile at the right edge gets its own flag: a width of 100 gives (100 +
  // 63) / 64 = 2 tiles.
  tilesAcross_ = (w + kTile - 1) / kTile;
  upperTiles_.assign(static_cast<size_t>(tilesAcross_) * static_cast<size_t>((h + kTile - 1) / kTile), 0);
}

template <class Visit>
void Utils::ForEachUpperRun(Visit visit) {
  // Each written tile, row by row: (first value, count).
  for (size_t t = 0; t < upperTiles_.size(); ++t) {
    if (upperTiles_[t] == 0) continue;
    const int tx = static_cast<int>(t % static_cast<size_t>(tilesAcross_)) * kTile;
    const int ty = static_cast<int>(t / static_cast<size_t>(tilesAcross_)) * kTile;
    // Tiles at the right and bottom edges are cut to the target. For a 100 x 100 target, tile 3
    // starts at (64, 64) and is 36 x 36; its first run starts at 64 * 100 + 64 = 6464 and has 36
    // values.
    const int w = std::min(kTile, target_w - tx), h = std::min(kTile, target_h - ty);
    for (int y = ty; y < ty + h; ++y) {
      visit(static_cast<size_t>(y) * static_cast<size_t>(target_w) + static_cast<size_t>(tx), static_cast<size_t>(w));
    }
  }
}

void Utils::ClearUpper() {
  // The flags are reset only after the values are cleared, because they are what tells which
  // values to visit.
  ForEachUpperRun([](size_t first, size_t count) { LayerOps::Clear(targetColors().data() + first, count); });
  std::fill(upperTiles_.begin(), upperTiles_.end(), uint8_t{0});
}

// Expects a block already cut to the target, with w and h above 0. The last tile is taken from the
// last pixel: x = 60, w = 10 flags columns 0 and 1, while x = 0, w = 64 flags column 0 alone.
void Utils::MarkUpper(int x, int y, int w, int h) {
  for (int ty = y / kTile; ty <= (y + h - 1) / kTile; ++ty) {
    for (int tx = x / kTile; tx <= (x + w - 1) / kTile; ++tx) {
      upperTiles_[static_cast<size_t>(ty) * static_cast<size_t>(tilesAcross_) + static_cast<size_t>(tx)] = 1;
    }
  }
}

void Utils::SetIsBottomTarget(bool bottom) {
  // Choosing the upper layer starts a new overlay, so an overlay not yet blended by
  // FinishOneTarget is lost. Choosing the bottom layer leaves both layers as they are.
  is_bottom = bottom;
  // Every value up to target_len becomes transparent black: those outside the written tiles are.
  if (!bottom) ClearUpper();
}

void Utils::CopyPixels(const engine::Rect& from, const engine::Rect& to) {
  const int toX = static_cast<int>(to.x), toY = static_cast<int>(to.y);
  int w = static_cast<int>(to.width), h = static_cast<int>(to.height);
  // The far edges are cut first, while w and h still count from toX and toY. With target_w 40, toX
  // -10 and w 64, w becomes 50 here; the cut at the left edge then makes it 40 and moves srcX on
  // by 10.
  if (toX + w > target_w) w = target_w - toX;
  if (toY + h > target_h) h = target_h - toY;
  int srcX = static_cast<int>(from.x), srcY = static_cast<int>(from.y);
  if (toX < 0) {
    w += toX;
    srcX -= toX;
  }
  if (toY < 0) {
    h += toY;
    srcY -= toY;
  }
  if (w <= 0 || h <= 0) return;
  // The source is read as one array row after row: a block wider than the atlas runs on into
  // the next row; one that reaches past the last pixel is refused.
  const long long first = static_cast<long long>(srcY) * mainWidth + srcX;
  // Index of the block's last pixel. With mainWidth 2048, a 4 x 3 block from (10, 2) has first =
  // 4106 and last = 4106 + 2 * 2048 + 3 = 8205. The sums are in long long so that large
  // coordinates do not overflow an int.
  const long long last = first + static_cast<long long>(h - 1) * mainWidth + (w - 1);
  if (first < 0 || last >= static_cast<long long>(mainColors.size())) {
    throw std::out_of_range("Utils.CopyPixels: the block from (" + std::to_string(srcX) + ", " + std::to_string(srcY) +
                            ") of " + std::to_string(w) + " x " + std::to_string(h) + " reaches past the " +
                            std::to_string(mainWidth) + " x " + std::to_string(mainHeight) + " atlas");
  }
  ColorLayer& layer = is_bottom ? targetColors_bottom() : targetColors();
  // Flagged only once the block has passed the range check, so a refused block leaves both the
  // flags and the layer unchanged.
  if (!is_bottom) MarkUpper(std::max(toX, 0), std::max(toY, 0), w, h);
  const size_t dest = static_cast<size_t>(std::max(toY, 0)) * static_cast<size_t>(target_w) + static_cast<size_t>(std::max(toX, 0));
  LayerOps::CopyBlock(mainColors.data() + first, static_cast<size_t>(mainWidth), layer.data() + dest,
                      static_cast<size_t>(target_w), static_cast<size_t>(w), static_cast<size_t>(h));
}

void Utils::FinishOneTarget() {
  // Copies to the bottom layer are already part of the picture. For the upper layer, call this
  // once per overlay: it does not clear the layer, so a second call would blend the same values
  // again.
  if (is_bottom) return;
  // Outside the written tiles the upper values are (0, 0, 0, 0), which change nothing.
  ForEachUpperRun([](size_t first, size_t count) {
    LayerOps::Composite(targetColors_bottom().data() + first, targetColors().data() + first, count);
  });
}

void Utils::WriteBottomInto(engine::Texture& texture) {
  // ToBytes writes target_len values into the texture's raw data, so size and format must match
  // before it runs.
  if (texture.width() != target_w || texture.height() != target_h) {
    throw std::invalid_argument("the target texture is " + std::to_string(texture.width()) + " x " +
                                std::to_string(texture.height()) + ", the terrain target " + std::to_string(target_w) +
                                " x " + std::to_string(target_h));
  }
  if (texture.format() != engine::TextureFormat::RGBA32) throw std::invalid_argument("the target texture must be RGBA32");
  LayerOps::ToBytes(targetColors_bottom().data(), texture.MutableRawTextureData().data(), static_cast<size_t>(target_len));
  texture.Apply();
}

std::shared_ptr<engine::Texture> Utils::CreateTargetTexture() {
  // Each call makes a new texture and lets go of the previous one, which lives on only while
  // someone else holds it.
  textureTarget = std::make_shared<engine::Texture>(target_w, target_h, engine::TextureFormat::RGBA32, false);
  WriteBottomInto(*textureTarget);
  return textureTarget;
}

void Utils::ApplyTargetTexture() {
  if (!textureTarget) throw std::logic_error("Utils.ApplyTargetTexture: no target texture has been made yet");
  // Refills the same texture object, so those who hold it need no new pointer. If PrepareTarget
  // has changed the size since it was made, WriteBottomInto throws.
  WriteBottomInto(*textureTarget);
}

void Utils::DrawColorOnTexture(engine::Texture& tex, const engine::Color& color, const engine::Rect& rect) {
  // Sizes are cut to whole pixels, so a width of 0.9 counts as 0 and draws nothing.
  const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
  if (w <= 0 || h <= 0) return;
  const std::vector<engine::Color> block(static_cast<size_t>(w) * static_cast<size_t>(h), color);
  tex.SetPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), w, h, block);
}

void Utils::SaveTextureToFile(const std::string& path, const engine::Texture& tex) {
  // Encoded before the file is opened, so an exception here leaves an existing file untouched.
  const std::vector<uint8_t> png = tex.EncodeToPNG();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Also catches a file that could not be opened, since the stream then stays in its failed state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

void Utils::UpdateCameraTexture(engine::SceneObject& parent, std::shared_ptr<engine::Texture> tex) {
  // With no snapshot registered the cast gives null and the call does nothing.
  auto* camera = dynamic_cast<CameraSnapshot*>(CameraSnapshot::Registered());
  if (camera != nullptr) camera->DoCameraTexture(parent, std::move(tex));
}

engine::Vector3 Utils::GetMousePosition() {
  const engine::Vector2 p = engine::Engine::Current().input().mousePosition();
  return {p.x, p.y, 0};
}

bool Utils::IsInView(const engine::Camera& cam, engine::Vector3 worldPos) {
  const engine::Vector3 v = cam.WorldToViewportPoint(worldPos);
  // Viewport coordinates run from 0 to 1 across the view; points exactly on an edge count as
  // inside.
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

engine::Vector3 Utils::GetScreenCenterTerrainPosition(const engine::Camera& camera) {
  engine::Engine& e = engine::Engine::Current();
  // Integer halves: a height of 1081 gives 540. A ray that hits nothing within 1000 units returns
  // the zero vector.
  const engine::Vector3 centre{static_cast<float>(e.screen().width() / 2), static_cast<float>(e.screen().height() / 2), 0};
  auto hit = e.physics().Raycast(camera.ScreenPointToRay(centre), 1000);
  return hit ? hit->point : engine::Vector3::zero();
}

void Utils::ShowArrow(engine::SceneObject& go, engine::Vector3 from, engine::Vector3 to, float fixed_height,
                      float span_time) {
  Arrow* arrow = go.GetComponent<Arrow>();
  if (arrow == nullptr) throw std::invalid_argument("Utils.ShowArrow: " + go.name() + " has no Arrow");
  arrow->from = from;
  arrow->to = to;
  arrow->span_time = span_time;
  // The sign passed in does not matter: 3 and -3 both become -3.
  arrow->fixed_height = -std::fabs(fixed_height);
  // Enabled and activated last, so whatever runs in response already finds the new values.
  arrow->SetEnabled(true);
  go.SetActive(true);
}

void Utils::DrawPolygon(engine::SceneObject& go, std::vector<engine::Vector3> vertices, const engine::Color& color) {
  PolygonDrawer* drawer = go.GetComponent<PolygonDrawer>();
  if (drawer == nullptr) drawer = &go.AddComponent<PolygonDrawer>();
  // A new material on each call keeps the colour to this polygon; the drawer itself is used again.
  drawer->material = std::make_shared<engine::Material>(engine::Shader::SpriteDefault());
  drawer->material->SetColor(color);
  drawer->vertices = std::move(vertices);
}

std::shared_ptr<engine::Tween> Utils::DOColor(engine::SpriteRenderer& sr, const engine::Color& color, float t) {
  return engine::Engine::Current().tweens().DOColor(sr, color, t);
}

std::shared_ptr<engine::Tween> Utils::MoveAnchorPos(engine::Transform& trans, engine::Vector2 pos, float t) {
  engine::Tweens& tweens = engine::Engine::Current().tweens();
  // Earlier tweens of this transform are ended first, so that they do not compete with the new one
  // for its position.
  tweens.Kill(&trans, false);
  return tweens.DOAnchorPos(trans, pos, t, false);
}

void Utils::SetRain(engine::Transform& rain, float intensity, float wind, float wind_abs) {
  auto* effect = rain.sceneObject().GetComponent<engine::RainEffect>();
  if (effect == nullptr) throw std::invalid_argument("Utils.SetRain: " + rain.sceneObject().name() + " has no rain effect");
  effect->SetIntensity(intensity);
  effect->SetWindSpeedRange({wind, wind_abs, 150});
  effect->PickWind();
}

// The scale is a percentage: 100 is normal speed, 50 gives 0.5. Dividing as double keeps the
// fraction.
void Utils::SetTimeScale(int scale) { engine::Engine::Current().time().SetTimeScale(static_cast<double>(scale) / 100.0); }

void Utils::GC() {
#if defined(__GLIBC__)
  // An argument of 0 keeps no spare room at the top of the heap. Without glibc the function does
  // nothing.
  malloc_trim(0);
#endif
}

bool Utils::CheckFileExists(const std::string& file_name) {
  std::error_code ec;
  // The overload with an error code reports failures as false instead of throwing; a directory
  // also gives false.
  return std::filesystem::is_regular_file(file_name, ec);
}

void Utils::SaveStringToFile(const std::string& file_name, const std::string& data) {
  // Encryption works in place, so it gets a copy and the caller's string stays as it was. The
  // length to write is read afterwards, from the encrypted bytes.
  std::vector<uint8_t> bytes(data.begin(), data.end());
  DESEncrypt::DesEncrypt(bytes);
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file_name);
}

std::string Utils::ReadStringFromFile(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file_name);
  // The parentheses around the first iterator matter: without them the line would declare a
  // function instead of reading the file.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DESEncrypt::DesDecrypt(bytes);
  return std::string(bytes.begin(), bytes.end());
}
