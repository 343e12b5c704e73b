#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/ObjectRef.h"
#include "engine/Rect.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "ui/ColorLayer.h"

// The scripts' toolbox for work that is slow or impossible in Lua. Its centre is the terrain
// target: two layers of colour values into which blocks of the terrain atlas are copied,
// composited and made into a texture. Every field is process-wide; main thread only.
//
// A map picture is made: PrepareTarget(w, h); SetIsBottomTarget(true) and block copies over
// the whole picture; for each overlay SetIsBottomTarget(false), its copies and
// FinishOneTarget(); then CreateTargetTexture() (or ApplyTargetTexture()).
class Utils {
 public:
  // The most values a layer holds (2048 × 1872).
  static constexpr size_t kLayerCapacity = 3833856;

  // --- the terrain target ---
  static engine::ObjectRef<engine::Texture> textureMain;
  static int mainWidth, mainHeight;
  static std::vector<engine::Color> mainColors;
  static std::shared_ptr<engine::Texture> textureTarget;
  static int target_w, target_h, target_len;
  static bool is_bottom;
  // The two layers: reserved at static initialisation, committed where written.
  static ColorLayer& targetColors_bottom();
  static ColorLayer& targetColors();

  // Loads the atlas ("atlas/terrain", asset "terrain", module "main") unless loaded and alive;
  // raises std::runtime_error when it is missing or not a texture.
  static void PrepareTextureMain();
  // PrepareTextureMain, then the target's size; more than kLayerCapacity values raises.
  static void PrepareTarget(int w, int h);
  static void SetIsBottomTarget(bool bottom);
  // A block of atlas pixels into the current layer: `to` places it (cut at the target's
  // edges), `from` gives the atlas corner. A block reaching past the atlas pixels raises
  // std::out_of_range, writing nothing.
  static void CopyPixels(const engine::Rect& from, const engine::Rect& to);
  static void FinishOneTarget();
  static std::shared_ptr<engine::Texture> CreateTargetTexture();
  static void ApplyTargetTexture();

  // --- other texture work ---
  static void DrawColorOnTexture(engine::Texture& tex, const engine::Color& color, const engine::Rect& rect);
  static void SaveTextureToFile(const std::string& path, const engine::Texture& tex);
  static void UpdateCameraTexture(engine::SceneObject& parent, std::shared_ptr<engine::Texture> tex);

  // --- scene and view ---
  static engine::Vector3 GetMousePosition();
  static bool IsInView(const engine::Camera& cam, engine::Vector3 worldPos);
  static engine::Vector3 GetScreenCenterTerrainPosition(const engine::Camera& camera);
  static void ShowArrow(engine::SceneObject& go, engine::Vector3 from, engine::Vector3 to, float fixed_height,
                        float span_time);
  static void DrawPolygon(engine::SceneObject& go, std::vector<engine::Vector3> vertices, const engine::Color& color);
  static std::shared_ptr<engine::Tween> DOColor(engine::SpriteRenderer& sr, const engine::Color& color, float t);
  static std::shared_ptr<engine::Tween> MoveAnchorPos(engine::Transform& trans, engine::Vector2 pos, float t);
  static void SetRain(engine::Transform& rain, float intensity, float wind, float wind_abs);
  static void SetTimeScale(int scale);
  // Returns memory the host no longer uses to the system (the scripts' collection is the
  // binding's part).
  static void GC();

  // --- files, each path used as passed ---
  static bool CheckFileExists(const std::string& file_name);
  static void SaveStringToFile(const std::string& file_name, const std::string& data);
  // Raises std::runtime_error when the file cannot be read.
  static std::string ReadStringFromFile(const std::string& file_name);

  // --- achievements and statistics: nothing on this platform ---
  static bool GetAchievement(const std::string&) { return false; }
  static bool SetAchievement(const std::string&) { return false; }
  static bool ClearAchievement(const std::string&) { return false; }
  static void StoreStats(const std::string&) {}
  static void UpdateLeaderboardScore(const std::string&, int) {}
  static void SetStat(const std::string&, int) {}

 private:
  static void WriteBottomInto(engine::Texture& texture);
  // The upper layer is zero outside the tiles written since it was last cleared, so clearing
  // and compositing visit only those: the result is the same as over every value.
  static constexpr int kTile = 64;
  static std::vector<uint8_t> upperTiles_;  // one flag per kTile × kTile tile of the target
  static int tilesAcross_;
  static void MarkUpper(int x, int y, int w, int h);
  static void ClearUpper();
  template <class Visit>
  static void ForEachUpperRun(Visit visit);
};
