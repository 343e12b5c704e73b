/*
 * Turns polled mouse or touch state into pointer callbacks, once per update. A pointer's position,
 * delta and raycast result are refreshed first, and the hover, press, release and drag steps then
 * act on them. What a gesture must remember between frames lives in its PointerEventData, held in
 * pointers_ under the finger or mouse button id: Press records the pressed and draggable objects,
 * and ProcessDrag and Release use them up.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/BaseRaycaster.h"
#include "engine/Engine.h"
#include "engine/EventHandlers.h"
#include "engine/ExecuteEvents.h"
#include "engine/UIRegistry.h"

namespace engine {

namespace {
// Two presses of one object this close together count as a double click.
constexpr double kDoubleClickSeconds = 0.3;

// Walks up from a and, at each step, searches b's whole parent chain, so the first match is the
// nearest shared ancestor. An object counts as its own ancestor. Null on either side, or separate
// trees, gives null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  for (SceneObject* x = a; x != nullptr; x = x->parent()) {
    for (SceneObject* y = b; y != nullptr; y = y->parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}
}  // namespace

EventSystem::EventSystem() : input_(Engine::Current().input()), time_(Engine::Current().time()) {}

EventSystem* EventSystem::current() {
  Engine* e = Engine::TryCurrent();
  if (e == nullptr) return nullptr;
  const auto& systems = e->subsystems().Get<UIRegistry>().eventSystems;
  // OnEnable appends, so the back is the system enabled last; when it is disabled, the one enabled
  // before it takes over again.
  return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() { Engine::Current().subsystems().Get<UIRegistry>().eventSystems.push_back(this); }

void EventSystem::OnDisable() {
  UIRegistry::Remove(Engine::Current().subsystems().Get<UIRegistry>().eventSystems, static_cast<EventSystem*>(this));
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  results.clear();
  // A copy: a raycaster's work may enable or disable others.
  const std::vector<BaseRaycaster*> raycasters = Engine::Current().subsystems().Get<UIRegistry>().raycasters;
  for (BaseRaycaster* r : raycasters) {
    if (r->isActiveAndEnabled()) r->Raycast(data, results);
  }
  // Higher sorting order wins, then greater depth, then smaller distance. The sort is stable, so
  // full ties keep the order in which the raycasters reported them.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
  for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = pointer(pointerId);
  return d != nullptr && static_cast<bool>(d->pointerEnter);
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

// Finds or creates the state for an id. The created flag tells the caller that no earlier position
// exists, so it must set one before computing a delta.
PointerEventData& EventSystem::Pointer(int id, bool& created) {
  auto& slot = pointers_[id];
  created = slot == nullptr;
  if (created) {
    slot = std::make_unique<PointerEventData>();
    slot->pointerId = id;
  }
  return *slot;
}

void EventSystem::Raycast(PointerEventData& d) {
  RaycastAll(d, scratch_);
  d.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
}

void EventSystem::Update() {
  // Several systems may be enabled at once; without this check each would send the same events.
  if (current() != this) return;
  if (input_.touchCount() > 0) {
    ProcessTouches();
  } else if (!input_.mouseFromTouch()) {
    ProcessMouse();
  }
}

void EventSystem::ProcessTouches() {
  for (const Touch& t : input_.touches()) {
    bool created = false;
    PointerEventData& d = Pointer(t.fingerId, created);
    const bool pressed = t.phase == TouchPhase::Began;
    const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A new contact has no previous position. Starting from its own position keeps the delta at
    // zero instead of a jump from the origin or from an earlier touch.
    if (created || pressed) d.position = t.position;
    d.delta = pressed ? Vector2{} : t.position - d.position;
    d.position = t.position;
    d.button = InputButton::Left;
    d.scrollDelta = {};
    Raycast(d);
    SceneObject* over = d.enterObject();
    if (pressed) {
      // Enter events go out before the down event, so a handler hears that the pointer is over it
      // before it is pressed.
      if (d.pointerEnter.get() != over) HandlePointerExitAndEnter(d, over);
      Press(d);
    }
    if (released) {
      Release(d);
      HandlePointerExitAndEnter(d, nullptr);  // the finger has left the screen
      // This destroys the data d refers to, so nothing below may touch d for a lifted finger.
      pointers_.erase(t.fingerId);
      continue;
    }
    ProcessMove(d);
    ProcessDrag(d);
  }
}

void EventSystem::ProcessMouse() {
  // The order must match both the button numbers passed to Input and the InputButton values cast
  // from b below.
  static constexpr int kIds[3] = {kMouseLeft, kMouseRight, kMouseMiddle};
  const Vector2 position = input_.mousePosition();
  PointerEventData* data[3] = {};
  for (int b = 0; b < 3; ++b) {
    bool created = false;
    PointerEventData& d = Pointer(kIds[b], created);
    if (created) d.position = position;
    d.delta = position - d.position;
    d.position = position;
    d.button = static_cast<InputButton>(b);
    // Only the left pointer carries the wheel, so one scroll is not reported three times.
    d.scrollDelta = b == 0 ? input_.mouseScrollDelta() : Vector2{};
    data[b] = &d;
  }
  Raycast(*data[0]);
  // The three buttons share one cursor position, so a single raycast serves them all.
  data[1]->pointerCurrentRaycast = data[2]->pointerCurrentRaycast = data[0]->pointerCurrentRaycast;

  // The left pointer follows what the mouse is over (enter and exit) before its buttons act.
  ProcessMove(*data[0]);
  for (int b = 0; b < 3; ++b) {
    PointerEventData& d = *data[b];
    if (input_.GetMouseButtonDown(b)) Press(d);
    if (input_.GetMouseButtonUp(b)) Release(d);
    ProcessDrag(d);
  }
  PointerEventData& left = *data[0];
  if (left.IsScrolling()) {
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(left.enterObject(), [&](IScrollHandler& h) { h.OnScroll(left); });
  }
}

void EventSystem::Press(PointerEventData& d) {
  SceneObject* over = d.enterObject();
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;

  SceneObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // No down handler took the press, so the nearest click handler owns it; otherwise Release could
  // not match it for a click.
  if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  const double now = time_.unscaledTime();
  // The gap is measured from the previous press, not from the first of a series. Presses of one
  // object at 1.0, 1.2 and 1.4 s count 1, 2, 3; another at 1.8 s starts again at 1.
  if (pressed != nullptr && pressed == d.lastPress.get() && now - d.clickTime < kDoubleClickSeconds) {
    ++d.clickCount;
  } else {
    d.clickCount = 1;
  }
  d.clickTime = now;
  d.pointerPress = ObjectRef<SceneObject>(pressed);
  d.rawPointerPress = ObjectRef<SceneObject>(over);
  // Release resets pointerPress but leaves lastPress, which is what the next press is compared
  // with.
  d.lastPress = ObjectRef<SceneObject>(pressed);
  d.pointerDrag = ObjectRef<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
  // Runs after useDragThreshold was set to true above, so a handler may turn it off and let the
  // drag begin with the first movement.
  if (SceneObject* drag = d.pointerDrag.get()) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  }
}

void EventSystem::Release(PointerEventData& d) {
  SceneObject* over = d.enterObject();
  ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // A click needs the click handler found under the pointer now to be the very object that took
  // the press. ProcessDrag clears the eligibility when a drag takes over from a different object.
  if (d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  } else if (d.pointerDrag && d.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
  }
  d.eligibleForClick = false;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  // The drag's end follows any drop, and the drag state is reset only afterwards, so both handlers
  // still see dragging and pointerDrag set.
  if (d.pointerDrag && d.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  d.dragging = false;
  d.pointerDrag.Reset();
}

void EventSystem::ProcessMove(PointerEventData& d) { HandlePointerExitAndEnter(d, d.enterObject()); }

void EventSystem::ProcessDrag(PointerEventData& d) {
  if (!d.IsPointerMoving() || !d.pointerDrag) return;
  if (!d.dragging) {
    const float threshold = static_cast<float>(dragThreshold_);
    // Squared lengths spare a square root. With the threshold at 10, a move of (6, 8) gives 36 +
    // 64 = 100 and just begins the drag.
    if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // The press belongs to another object, such as a button inside a scroll view: it gets its up now
  // and loses the click. On later moves pointerPress is already empty, and Execute ignores a null
  // object.
  if (d.pointerPress.get() != d.pointerDrag.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
  }
  ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Moves the hover from the old object to target. Going from one button to a sibling in the same
// panel exits the first and enters the second, while the panel, their common root, hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, SceneObject* target) {
  if (target == nullptr || !d.pointerEnter) {
    // With no target, or when the old object is gone and its parent chain cannot be walked, the
    // hovered list says who still needs an exit. The loop runs over a copy so that handlers cannot
    // disturb the iteration.
    for (const ObjectRef<SceneObject>& h : std::vector<ObjectRef<SceneObject>>(d.hovered)) {
      ExecuteEvents::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    }
    d.hovered.clear();
    if (target == nullptr) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (d.pointerEnter.get() == target) return;
  SceneObject* common = CommonRoot(d.pointerEnter.get(), target);
  for (SceneObject* t = d.pointerEnter.get(); t != nullptr && t != common; t = t->parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    std::erase(d.hovered, ObjectRef<SceneObject>(t));
  }
  // Set before the enter events, so handlers already see the new object in pointerEnter.
  d.pointerEnter = ObjectRef<SceneObject>(target);
  for (SceneObject* t = target; t != nullptr && t != common; t = t->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    d.hovered.emplace_back(t);
  }
}

}  // namespace engine
