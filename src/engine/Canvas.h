#pragma once
#include <cstddef>
#include <optional>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/OverlayDrawer.h"
#include "engine/Rect.h"
#include "engine/RectMask2D.h"
#include "engine/SceneObject.h"
#include "engine/Vector2.h"

namespace engine {

class Graphics;
class Screen;

// The root of a user interface drawn over every camera's picture in screen pixels (a
// screen-space canvas). Its rectangle covers the screen: with a reference resolution it is
// that resolution scaled to the screen (matching the width, the height or a mix), without one
// it is the screen's size and one unit is one pixel. Graphics below it are drawn in hierarchy
// order, parents before children, later siblings over earlier ones; canvases draw in order of
// `sortingOrder`. A canvas below another draws its own part.
class Canvas : public Component, public OverlayDrawer {
 public:
  Canvas();
  ~Canvas() override;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // (0, 0): no scaling.
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r);
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // Screen pixels per canvas unit.
  float scaleFactor() const { return scale_; }
  // Draw calls of the last frame (what batching saved).
  size_t drawCalls() const { return drawCalls_; }

  // Fits the rectangle to the screen when the screen or the scaling changed.
  void Refresh();

  void Awake() override;
  void OnEnable() override { Refresh(); }
  bool HasFrameCallbacks() const override { return false; }
  Component* CloneInto(SceneObject& target, CloneMap& map) const override;

  bool overlayVisible() const override { return isActiveAndEnabled(); }
  int overlayOrder() const override { return sortingOrder_; }
  void DrawOverlay(RenderContext& context) override;

  // Calls visit(graphic, clip) for every live graphic this canvas draws, in drawing order,
  // with the screen rectangle its masks leave it (none: unclipped).
  template <class Visit>
  void ForEachGraphic(Visit&& visit) {
    Refresh();
    Walk(sceneObject(), std::nullopt, visit);
  }

 private:
  template <class Visit>
  void Walk(SceneObject& object, std::optional<Rect> clip, Visit& visit) {
    if (!object.activeSelf()) return;
    if (&object != &sceneObject()) {
      if (auto* nested = object.GetComponent<Canvas>(); nested != nullptr && nested->isActiveAndEnabled()) return;
    }
    for (const auto& c : object.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c.get())) visit(*g, clip);
    }
    if (auto* mask = object.GetComponent<RectMask2D>(); mask != nullptr && mask->isActiveAndEnabled()) {
      const Rect r = mask->screenRect();
      clip = clip ? Rect::MinMaxRect(std::max(clip->xMin(), r.xMin()), std::max(clip->yMin(), r.yMin()),
                                     std::min(clip->xMax(), r.xMax()), std::min(clip->yMax(), r.yMax()))
                  : r;
    }
    for (SceneObject* child : object.children()) Walk(*child, clip, visit);
  }

  Graphics& graphics_;
  Screen& screen_;
  int sortingOrder_ = 0;
  Vector2 referenceResolution_;
  float match_ = 0;
  float scale_ = 1;
  int fittedWidth_ = -1;
  int fittedHeight_ = -1;
  bool fitted_ = false;
  size_t drawCalls_ = 0;
};

}  // namespace engine
