#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/StripBuilder.h"
#include "engine/Vector3.h"

namespace engine {

// A line through its points, facing the camera, its width and colour running from the start
// values to the end values along its length. Points are in world space, or in the object's
// space without `useWorldSpace`.
class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
  const Color& startColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  const Color& endColor() const { return endColor_; }
  void SetEndColor(const Color& c) { endColor_ = c; }
  int numCapVertices() const { return capVertices_; }
  void SetNumCapVertices(int n) { capVertices_ = n < 0 ? 0 : n; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }

  void Draw(RenderContext& context) override;
  bool HasFrameCallbacks() const override { return false; }

 private:
  std::vector<Vector3> positions_{Vector3::zero(), Vector3::forward()};
  float startWidth_ = 1;
  float endWidth_ = 1;
  float widthMultiplier_ = 1;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  int capVertices_ = 0;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  std::vector<StripBuilder::Point> points_;
  StripBuilder strip_;
};

}  // namespace engine
