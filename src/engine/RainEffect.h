#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// Rain around its object: drops fall through a box (`area`, centred on the object) and drift
// sideways with the wind. `intensity` (0..1) sets how many of `maxDrops` fall. The wind's
// speed is picked in [windSpeedRange.x, windSpeedRange.y] every so often (windChangeInterval
// seconds, a range), or at once by PickWind; windSpeedRange.z scales speed into drift
// (drift per second = speed × z / 1000 world units).
class RainEffect : public Renderer {
 public:
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = Mathf::Clamp01(i); }
  Vector3 windSpeedRange() const { return windRange_; }
  void SetWindSpeedRange(Vector3 r) { windRange_ = r; }
  Vector2 windChangeInterval() const { return windInterval_; }
  void SetWindChangeInterval(Vector2 seconds) { windInterval_ = seconds; }
  Vector3 area() const { return area_; }
  void SetArea(Vector3 a) { area_ = a; }
  int maxDrops() const { return maxDrops_; }
  void SetMaxDrops(int n) { maxDrops_ = n < 0 ? 0 : n; }
  float fallSpeed() const { return fallSpeed_; }
  void SetFallSpeed(float s) { fallSpeed_ = s; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

  // Chooses the wind anew now.
  void PickWind();
  float windSpeed() const { return wind_; }
  size_t dropCount() const { return drops_.size(); }

  void Update() override;
  void Draw(RenderContext& context) override;

 private:
  Vector3 NewDrop(bool anywhere);

  float intensity_ = 0.5f;
  Vector3 windRange_{-50, 50, 150};
  Vector2 windInterval_{5, 30};
  Vector3 area_{20, 12, 1};
  int maxDrops_ = 400;
  float fallSpeed_ = 12;
  float dropLength_ = 0.5f;
  float dropWidth_ = 0.04f;
  Color color_{0.7f, 0.75f, 0.85f, 0.6f};
  float wind_ = 0;
  float nextWind_ = -1;  // game time of the next pick; below 0: pick at the next update
  std::vector<Vector3> drops_;  // relative to the object
};

}  // namespace engine
