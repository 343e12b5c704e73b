/*
 * Finds the graphics of one canvas under the pointer. Raycast walks them in drawing order, numbers
 * them, filters by target flag, clip, facing and shape, then appends the hits topmost first.
 * Without an enabled canvas on the same object it adds nothing and its priority is 0.
 */
#include "engine/GraphicRaycaster.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"

namespace engine {

Component* GraphicRaycaster::CloneInto(SceneObject& target, CloneMap&) const {
  GraphicRaycaster& copy = target.AddComponent<GraphicRaycaster>();
  copy.ignoreReversed_ = ignoreReversed_;
  return &copy;
}

void GraphicRaycaster::Awake() { RectTransform::Require(sceneObject()); }

Canvas* GraphicRaycaster::canvas() const {
  Canvas* c = sceneObject().GetComponent<Canvas>();
  return c != nullptr && c->isActiveAndEnabled() ? c : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
  const Canvas* c = canvas();
  return c != nullptr ? c->sortingOrder() : 0;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (c == nullptr) return;
  const Vector2 point = data.position;
  std::vector<RaycastResult> hits;
  int drawn = 0;
  c->ForEachGraphic([&](Graphic& g, const std::optional<Rect>& clip) {
    // Counted before the tests, so graphics that are skipped still take a number and depth stays
    // the place in drawing order.
    const int depth = drawn++;
    if (!g.raycastTarget()) return;
    if (clip && !(point.x >= clip->xMin() && point.x <= clip->xMax() && point.y >= clip->yMin() && point.y <= clip->yMax())) {
      return;
    }
    // Unturned gives 1, a half turn about y gives -1, and edge-on gives 0, which is skipped too.
    if (ignoreReversed_ && Vector3::Dot(g.rectTransform().rotation() * Vector3::forward(), Vector3::forward()) <= 0) return;
    if (!g.Contains(point)) return;
    RaycastResult r;
    r.gameObject = ObjectRef<SceneObject>(g.sceneObject());
    r.module = ObjectRef<BaseRaycaster>(this);
    r.depth = depth;
    r.sortingOrder = c->sortingOrder();
    r.screenPosition = point;
    r.worldPosition = {point.x, point.y, g.rectTransform().position().z};
    hits.push_back(r);
  });
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  // Just this canvas's hits were sorted; what results already held stays in front, untouched.
  results.insert(results.end(), hits.begin(), hits.end());
}

}  // namespace engine
