/*
 * Sizes the canvas rectangle to the screen and paints the graphics below it through one batch per
 * overlay draw. The constructor registers the canvas with Graphics and the destructor takes it off
 * again, so Graphics must outlive it. Both setters drop the cached fit and refit at once. Drawing
 * refits too, since ForEachGraphic calls Refresh before it walks the tree, which is how a resized
 * screen is noticed.
 */
#include "engine/Canvas.h"

#include <cmath>

#include "engine/CanvasBatch.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/RectTransform.h"

namespace engine {

Canvas::Canvas() : graphics_(Engine::Current().graphics()), screen_(Engine::Current().screen()) {
  graphics_.AddOverlay(this);
}

Canvas::~Canvas() { graphics_.RemoveOverlay(this); }

void Canvas::Awake() { Refresh(); }

Component* Canvas::CloneInto(SceneObject& target, CloneMap&) const {
  Canvas& copy = target.AddComponent<Canvas>();
  copy.sortingOrder_ = sortingOrder_;
  copy.referenceResolution_ = referenceResolution_;
  copy.match_ = match_;
  return &copy;
}

void Canvas::SetReferenceResolution(Vector2 r) {
  referenceResolution_ = r;
  fitted_ = false;
  Refresh();
}

void Canvas::SetMatchWidthOrHeight(float m) {
  match_ = Mathf::Clamp01(m);
  fitted_ = false;
  Refresh();
}

void Canvas::Refresh() {
  const int w = screen_.width(), h = screen_.height();
  if (fitted_ && w == fittedWidth_ && h == fittedHeight_) return;
  fitted_ = true;
  fittedWidth_ = w;
  fittedHeight_ = h;
  const float sw = static_cast<float>(w), sh = static_cast<float>(h);
  scale_ = 1;
  if (referenceResolution_.x > 0 && referenceResolution_.y > 0 && w > 0 && h > 0) {
    // Between the width's and the height's scale, evenly in logarithmic terms.
    const float byWidth = std::log2(sw / referenceResolution_.x);
    const float byHeight = std::log2(sh / referenceResolution_.y);
    // A 3200x600 screen against a reference of 800x600 gives logarithms 2 and 0; at match 0.5 the
    // scale is 2^1 = 2 and the canvas measures 1600x300 units.
    scale_ = std::exp2(byWidth + (byHeight - byWidth) * match_);
  }
  RectTransform& rect = RectTransform::Require(sceneObject());
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({sw / scale_, sh / scale_});
  rect.SetLocalRotation(Quaternion::identity());
  rect.SetLocalScale({scale_, scale_, scale_});
  // The pivot is the centre, so half the screen size puts the bottom-left corner at the origin.
  rect.SetPosition({sw / 2, sh / 2, 0});
}

void Canvas::DrawOverlay(RenderContext& context) {
  CanvasBatch batch(context);
  ForEachGraphic([&](Graphic& g, const std::optional<Rect>& clip) {
    batch.SetClip(clip);
    g.Draw(batch, *this);
  });
  batch.Flush();
  drawCalls_ = batch.drawCalls();
}

}  // namespace engine
