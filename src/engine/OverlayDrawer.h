#pragma once

namespace engine {

class RenderContext;

// Something drawn over every camera's picture in screen pixels (a screen-space canvas).
// Registered with the engine's Graphics; drawn in overlay order, lowest first.
class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  virtual bool overlayVisible() const = 0;
  virtual int overlayOrder() const { return 0; }
  virtual void DrawOverlay(RenderContext& context) = 0;
};

}  // namespace engine
