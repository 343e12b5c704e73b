#pragma once
#include <deque>
#include <vector>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/StripBuilder.h"
#include "engine/Vector3.h"

namespace engine {

// A line behind its moving object: each frame (after the late updates) the object's world
// position is recorded once it has moved `minVertexDistance` from the last point kept, and
// points older than `time` seconds of game time fade out. Width and colour run from the start
// values at the object to the end values at the oldest point.
class TrailRenderer : public Renderer {
 public:
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  const Color& startColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  const Color& endColor() const { return endColor_; }
  void SetEndColor(const Color& c) { endColor_ = c; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
  int numCapVertices() const { return capVertices_; }
  void SetNumCapVertices(int n) { capVertices_ = n < 0 ? 0 : n; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool e) { emitting_ = e; }
  // The points kept, oldest first (the object's current position is drawn after them).
  int positionCount() const { return static_cast<int>(trail_.size()); }
  void Clear() { trail_.clear(); }

  void OnEnable() override;
  void LateUpdate() override;
  void Draw(RenderContext& context) override;

 private:
  struct Sample {
    Vector3 position;
    double time;
  };
  void Expire(double now);

  float time_ = 5;
  float startWidth_ = 1;
  float endWidth_ = 0;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  float minVertexDistance_ = 0.1f;
  int capVertices_ = 0;
  bool emitting_ = true;
  std::deque<Sample> trail_;
  std::vector<StripBuilder::Point> points_;
  StripBuilder strip_;
};

}  // namespace engine
