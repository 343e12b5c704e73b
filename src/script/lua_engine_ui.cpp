// The user-interface toolkit and pointer input as scripts see them: rectangles, canvases,
// images, labels, buttons, scroll views, masks, the event system and its raycaster, listener
// lists, touches and the input state.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Listeners.h"
#include "engine/PointerEventData.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "script/ComponentTypes.h"
#include "script/Function.h"
#include "script/Guard.h"
#include "script/lua_engine_parts.h"

namespace script {

namespace {

using namespace engine;

// Looks the engine up afresh on each call and keeps no reference of its own, so the input
// functions below talk to whichever engine is current when a script calls them.
Engine& E() { return Engine::Current(); }

// Listener lists: AddListener(fn), RemoveListener(fn) (the same function), RemoveAllListeners(),
// Invoke(...). A function is known again by its identity.
template <class... A>
int AddListener(lua_State* L) {
  // The list is read from stack slot 1 and the callback from slot 2, which fits a call written
  // with a colon, list:AddListener(fn). The explicit lua_isfunction test rejects other values
  // before anything is converted.
  auto& list = Stack<Listeners<A...>>::Get(L, 1);
  if (!lua_isfunction(L, 2)) ArgError(L, 2, "function");
  // The address is taken from the Lua value itself, because a std::function cannot be compared
  // with another one. It is stored beside the callback so that RemoveListener can find the entry
  // later.
  const void* tag = lua_topointer(L, 2);
  auto callback = Stack<std::function<void(A...)>>::Get(L, 2);
  return Guard(L, [&] {
    list.AddListener(std::move(callback), tag);
    return 0;
  });
}

// Matches on the address from lua_topointer, so a script has to keep the function it added and
// pass that same value. A second closure with the same body is generally another object with
// another address, and would not match. The script gets the list's answer back as a boolean.
template <class... A>
int RemoveListener(lua_State* L) {
  auto& list = Stack<Listeners<A...>>::Get(L, 1);
  if (!lua_isfunction(L, 2)) ArgError(L, 2, "function");
  lua_pushboolean(L, list.RemoveListener(lua_topointer(L, 2)));
  return 1;
}

// This and the two functions after it are free functions over the list, so that BindListeners can
// pass their addresses as template arguments for any argument pack.
template <class... A>
void RemoveAll(Listeners<A...>& list) {
  list.RemoveAllListeners();
}
// The arguments are held by value here and handed on as lvalues, so a script's Invoke on a list of
// Vector2 takes one Vector2 and passes it to the list.
template <class... A>
void InvokeAll(Listeners<A...>& list, A... args) {
  list.Invoke(args...);
}
// Narrows the list's own count to int, the type the script property is declared with.
template <class... A>
int ListenerCount(const Listeners<A...>& list) {
  return static_cast<int>(list.count());
}

// Registers one script class for one argument pack; every pack is its own C++ type and so needs
// its own name. Adding and removing are raw methods because they need the Lua function's identity,
// which a converted std::function has lost. Their signatures are therefore spelled out by hand and
// have to be kept in step with the functions. The `template` keywords are required because the
// builder's type depends on A.
template <class... A>
void BindListeners(const Binder& e, const std::string& name) {
  e.Class<Listeners<A...>>(name)
      .template Constructor<>()
      .RawMethod("AddListener", &AddListener<A...>, {Signature::As<void(std::function<void(A...)>)>({"call"})})
      .RawMethod("RemoveListener", &RemoveListener<A...>, {Signature::As<bool(std::function<void(A...)>)>({"call"})})
      .template Method<&RemoveAll<A...>>("RemoveAllListeners")
      .template Method<&InvokeAll<A...>>("Invoke")
      .template Property<&ListenerCount<A...>>("listenerCount");
}

// RectTransform
Vector2 AnchorMin(const RectTransform& r) { return r.anchorMin(); }
// The getters in this group return copies. A script that changes x on the value of anchorMin
// changes only its copy, and has to assign the whole vector back to reach this setter.
void SetAnchorMin(RectTransform& r, const Vector2& v) { r.SetAnchorMin(v); }
Vector2 AnchorMax(const RectTransform& r) { return r.anchorMax(); }
void SetAnchorMax(RectTransform& r, const Vector2& v) { r.SetAnchorMax(v); }
Vector2 Pivot(const RectTransform& r) { return r.pivot(); }
void SetPivot(RectTransform& r, const Vector2& v) { r.SetPivot(v); }
Vector2 SizeDelta(const RectTransform& r) { return r.sizeDelta(); }
void SetSizeDelta(RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); }
Vector2 Anchored(const RectTransform& r) { return r.anchoredPosition(); }
void SetAnchored(RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); }
// The 3D form is a separate accessor pair beside the 2D one, so a script that needs the z of the
// anchored position reads and writes a Vector3 instead.
Vector3 Anchored3D(const RectTransform& r) { return r.anchoredPosition3D(); }
void SetAnchored3D(RectTransform& r, const Vector3& v) { r.SetAnchoredPosition3D(v); }
Vector2 OffsetMin(const RectTransform& r) { return r.offsetMin(); }
void SetOffsetMin(RectTransform& r, const Vector2& v) { r.SetOffsetMin(v); }
Vector2 OffsetMax(const RectTransform& r) { return r.offsetMax(); }
void SetOffsetMax(RectTransform& r, const Vector2& v) { r.SetOffsetMax(v); }
// The rectangle has no setter in this binding. Scripts change it through the anchors, offsets and
// size accessors, or with the two sizing methods below.
Rect RectOf(const RectTransform& r) { return r.rect(); }
// Takes the axis first and one float, so a script sets width and height with two calls, one for
// each axis.
void SizeWithAnchors(RectTransform& r, RectTransform::Axis axis, float size) { r.SetSizeWithCurrentAnchors(axis, size); }
void InsetFromEdge(RectTransform& r, RectTransform::Edge edge, float inset, float size) {
  r.SetInsetAndSizeFromParentEdge(edge, inset, size);
}
// The engine's corner container is copied element by element into a vector, which gives scripts a
// list of their own. Later movement of the rectangle does not show in a list already returned.
std::vector<Vector3> WorldCorners(const RectTransform& r) {
  const auto c = r.GetWorldCorners();
  return {c.begin(), c.end()};
}
// Copies in the same way as WorldCorners, but from the corners in the rectangle's local space.
std::vector<Vector3> LocalCorners(const RectTransform& r) {
  const auto c = r.GetLocalCorners();
  return {c.begin(), c.end()};
}

// RectTransformUtility.ScreenPointToLocalPointInRectangle(rect, point[, camera]) -> ok, local.
std::tuple<bool, Vector2> ToLocal(const RectTransform& r, const Vector2& point, Camera* camera) {
  // The optional is split in two because scripts receive a tuple as separate results. On a miss
  // they get false and a default Vector2. A hit may produce that same vector, so only the first
  // result tells the two cases apart.
  const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(r, point, camera);
  return {local.has_value(), local.value_or(Vector2{})};
}
// Follows the same pattern as ToLocal with a Vector3: a miss gives false and a default vector, so
// the flag has to be tested before the point is used.
std::tuple<bool, Vector3> ToWorld(const RectTransform& r, const Vector2& point, Camera* camera) {
  const auto world = RectTransformUtility::ScreenPointToWorldPointInRectangle(r, point, camera);
  return {world.has_value(), world.value_or(Vector3{})};
}
// Answers only yes or no, so no flag is needed beside the result. The camera is a pointer here as
// in the two conversions above, which leaves room for having none.
bool Contains(const RectTransform& r, const Vector2& point, Camera* camera) {
  return RectTransformUtility::RectangleContainsScreenPoint(r, point, camera);
}
// The camera comes first here, whereas the functions above take it last. The parameter names in
// the RectTransformUtility registration follow this order.
Vector2 WorldToScreen(Camera* camera, const Vector3& p) { return RectTransformUtility::WorldToScreenPoint(camera, p); }

// Canvas
int SortingOrder(const Canvas& c) { return c.sortingOrder(); }
void SetSortingOrder(Canvas& c, int o) { c.SetSortingOrder(o); }
Vector2 Reference(const Canvas& c) { return c.referenceResolution(); }
void SetReference(Canvas& c, const Vector2& r) { c.SetReferenceResolution(r); }
float Match(const Canvas& c) { return c.matchWidthOrHeight(); }
void SetMatch(Canvas& c, float m) { c.SetMatchWidthOrHeight(m); }
// Refreshes the canvas before reading, so the factor returned is not one left over from before a
// change to the reference resolution or the match value. This is why the getter needs a non-const
// canvas, and why reading the property does work on it.
float ScaleFactor(Canvas& c) {
  c.Refresh();
  return c.scaleFactor();
}
// The 0 has to agree with ScreenSpaceOverlay in the RenderMode enum registered further down, since
// scripts compare the two.
int RenderMode(const Canvas&) { return 0; }  // screen space, drawn over every camera

// Graphic
Color GraphicColor(const Graphic& g) { return g.color(); }
void SetGraphicColor(Graphic& g, const Color& c) { g.SetColor(c); }
std::shared_ptr<Material> GraphicMaterial(const Graphic& g) { return g.material(); }
// The pointer is taken by value and moved on, so the caller's share of the material is passed to
// the graphic without another reference count change. The sprite and texture setters below do the
// same.
void SetGraphicMaterial(Graphic& g, std::shared_ptr<Material> m) { g.SetMaterial(std::move(m)); }
bool RaycastTarget(const Graphic& g) { return g.raycastTarget(); }
void SetRaycastTarget(Graphic& g, bool on) { g.SetRaycastTarget(on); }
// Returns a reference to the graphic's own rectangle, so changes a script makes through it act on
// the graphic. The canvas below is a pointer instead, which allows for a graphic that has none.
RectTransform& GraphicRect(const Graphic& g) { return g.rectTransform(); }
Canvas* GraphicCanvas(const Graphic& g) { return g.canvas(); }

// Image
std::shared_ptr<Sprite> ImageSprite(const Image& i) { return i.sprite(); }
void SetImageSprite(Image& i, std::shared_ptr<Sprite> s) { i.SetSprite(std::move(s)); }
// The override sprite has its own accessors beside the normal sprite. Setting one through these
// functions does not go through the setter of the other.
std::shared_ptr<Sprite> OverrideSprite(const Image& i) { return i.overrideSprite(); }
void SetOverrideSprite(Image& i, std::shared_ptr<Sprite> s) { i.SetOverrideSprite(std::move(s)); }
std::shared_ptr<Texture> ImageTexture(const Image& i) { return i.texture(); }
void SetImageTexture(Image& i, std::shared_ptr<Texture> t) { i.SetTexture(std::move(t)); }
Image::Type ImageType(const Image& i) { return i.type(); }
void SetImageType(Image& i, Image::Type t) { i.SetType(t); }
bool PreserveAspect(const Image& i) { return i.preserveAspect(); }
void SetPreserveAspect(Image& i, bool keep) { i.SetPreserveAspect(keep); }

// Text
std::string TextOf(const Text& t) { return t.text(); }
// The string arrives by value and is moved into the label, which saves a second copy of long
// texts.
void SetTextOf(Text& t, std::string s) { t.SetText(std::move(s)); }
int FontSize(const Text& t) { return t.fontSize(); }
void SetFontSize(Text& t, int s) { t.SetFontSize(s); }
FontStyle Style(const Text& t) { return t.fontStyle(); }
void SetStyle(Text& t, FontStyle s) { t.SetFontStyle(s); }
TextAnchor Alignment(const Text& t) { return t.alignment(); }
void SetAlignment(Text& t, TextAnchor a) { t.SetAlignment(a); }
bool RichText(const Text& t) { return t.supportRichText(); }
void SetRichText(Text& t, bool on) { t.SetSupportRichText(on); }
HorizontalWrapMode HOverflow(const Text& t) { return t.horizontalOverflow(); }
void SetHOverflow(Text& t, HorizontalWrapMode m) { t.SetHorizontalOverflow(m); }
VerticalWrapMode VOverflow(const Text& t) { return t.verticalOverflow(); }
void SetVOverflow(Text& t, VerticalWrapMode m) { t.SetVerticalOverflow(m); }
float LineSpacing(const Text& t) { return t.lineSpacing(); }
void SetLineSpacing(Text& t, float s) { t.SetLineSpacing(s); }
// The two preferred sizes are results and not settings, so they are registered without setters.
// They take a non-const Text, unlike the plain getters above.
float PreferredWidth(Text& t) { return t.preferredWidth(); }
float PreferredHeight(Text& t) { return t.preferredHeight(); }

// Selectable and Button
bool Interactable(const Selectable& s) { return s.interactable(); }
void SetInteractable(Selectable& s, bool on) { s.SetInteractable(on); }
Selectable::Transition TransitionOf(const Selectable& s) { return s.transition(); }
void SetTransition(Selectable& s, Selectable::Transition t) { s.SetTransition(t); }
// Returns the whole colour block by value. To change one colour a script reads colors, edits the
// field on its copy and assigns the block back; without the last step the control keeps its old
// colours. The sprite state below works the same way.
ColorBlock Colors(const Selectable& s) { return s.colors(); }
void SetColors(Selectable& s, const ColorBlock& c) { s.SetColors(c); }
SpriteState Sprites(const Selectable& s) { return s.spriteState(); }
void SetSprites(Selectable& s, const SpriteState& v) { s.SetSpriteState(v); }
// A plain pointer, so a control without a target graphic can be represented, and no ownership
// passes in either direction.
Graphic* Target(const Selectable& s) { return s.targetGraphic(); }
void SetTarget(Selectable& s, Graphic* g) { s.SetTargetGraphic(g); }
// Has to return a reference: a listener added by a script must land in the button's own list. With
// a copy, AddListener would fill a temporary list that no click reaches.
Listeners<>& OnClick(Button& b) { return b.onClick(); }

// ScrollRect
RectTransform* Content(const ScrollRect& s) { return s.content(); }
// Content and viewport are passed as pointers in both directions, so the empty case can be
// expressed, and the scroll view is not given ownership of the rectangles by this binding.
void SetContent(ScrollRect& s, RectTransform* r) { s.SetContent(r); }
RectTransform* Viewport(const ScrollRect& s) { return s.viewport(); }
void SetViewport(ScrollRect& s, RectTransform* r) { s.SetViewport(r); }
bool Horizontal(const ScrollRect& s) { return s.horizontal(); }
void SetHorizontal(ScrollRect& s, bool on) { s.SetHorizontal(on); }
bool Vertical(const ScrollRect& s) { return s.vertical(); }
void SetVertical(ScrollRect& s, bool on) { s.SetVertical(on); }
ScrollRect::MovementType Movement(const ScrollRect& s) { return s.movementType(); }
void SetMovement(ScrollRect& s, ScrollRect::MovementType m) { s.SetMovementType(m); }
float Elasticity(const ScrollRect& s) { return s.elasticity(); }
void SetElasticity(ScrollRect& s, float e) { s.SetElasticity(e); }
bool Inertia(const ScrollRect& s) { return s.inertia(); }
void SetInertia(ScrollRect& s, bool on) { s.SetInertia(on); }
float Deceleration(const ScrollRect& s) { return s.decelerationRate(); }
void SetDeceleration(ScrollRect& s, float r) { s.SetDecelerationRate(r); }
float Sensitivity(const ScrollRect& s) { return s.scrollSensitivity(); }
void SetSensitivity(ScrollRect& s, float v) { s.SetScrollSensitivity(v); }
Vector2 Velocity(const ScrollRect& s) { return s.velocity(); }
void SetVelocity(ScrollRect& s, const Vector2& v) { s.SetVelocity(v); }
// Scripts can reach the scroll position as one Vector2 or one axis at a time through the pairs
// below. The getters take a non-const scroll view, unlike the settings above.
Vector2 Normalized(ScrollRect& s) { return s.normalizedPosition(); }
void SetNormalized(ScrollRect& s, const Vector2& p) { s.SetNormalizedPosition(p); }
float HNormalized(ScrollRect& s) { return s.horizontalNormalizedPosition(); }
void SetHNormalized(ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); }
float VNormalized(ScrollRect& s) { return s.verticalNormalizedPosition(); }
void SetVNormalized(ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); }
// A reference for the same reason as OnClick. Its listeners receive a Vector2, so scripts see it
// as the class registered under the name UIEventVector2.
Listeners<Vector2>& OnValueChanged(ScrollRect& s) { return s.onValueChanged(); }

// The event system and its raycasters
EventSystem* CurrentEventSystem() { return EventSystem::current(); }
// The pointer id may be left out, and then the left mouse button's pointer is asked about. To ask
// about any other pointer a script has to pass its id.
bool OverGameObject(const EventSystem& es, std::optional<int> pointerId) {
  return es.IsPointerOverGameObject(pointerId.value_or(EventSystem::kMouseLeft));
}
int DragThreshold(const EventSystem& es) { return es.pixelDragThreshold(); }
void SetDragThreshold(EventSystem& es, int p) { es.SetPixelDragThreshold(p); }
// The engine fills a vector given to it; this wrapper supplies a fresh one and returns it. Each
// call therefore gives scripts a new list holding only that ray's hits, and an empty one when
// nothing is appended.
std::vector<RaycastResult> RaycastAll(const EventSystem& es, const PointerEventData& data) {
  std::vector<RaycastResult> results;
  es.RaycastAll(data, results);
  return results;
}
// Asks this one raycaster, where RaycastAll goes through the event system. The results are handed
// back in the same way.
std::vector<RaycastResult> GraphicRaycast(GraphicRaycaster& r, const PointerEventData& data) {
  std::vector<RaycastResult> results;
  r.Raycast(data, results);
  return results;
}
bool IgnoreReversed(const GraphicRaycaster& r) { return r.ignoreReversedGraphics(); }
void SetIgnoreReversed(GraphicRaycaster& r, bool on) { r.SetIgnoreReversedGraphics(on); }

// engine.PointerEventData([eventSystem]): a pointer record for a raycast of the scripts' own.
int NewPointerEventData(lua_State* L) {
  // Serves both registered constructors. An event system passed by a script is accepted but not
  // read, so both forms give the same default record. The script shares ownership of it through
  // the shared_ptr.
  return Stack<std::shared_ptr<PointerEventData>>::Push(L, std::make_shared<PointerEventData>());
}
// The record holds handles to scene objects. This getter and the two below unwrap them to plain
// pointers, since scripts work with the object and not the handle.
SceneObject* PointerEnter(const PointerEventData& d) { return d.pointerEnter.get(); }
SceneObject* PointerPress(const PointerEventData& d) { return d.pointerPress.get(); }
SceneObject* PointerDrag(const PointerEventData& d) { return d.pointerDrag.get(); }
// Hands out a copy of the hit, so editing it in a script leaves the pointer record as it was.
RaycastResult CurrentRaycast(const PointerEventData& d) { return d.pointerCurrentRaycast; }

// Unwraps the object handle of a hit, which is why gameObject is registered as a property while
// the plain numbers of the result are fields.
SceneObject* ResultObject(const RaycastResult& r) { return r.gameObject.get(); }

// Input
Vector3 MousePosition() {
  // The engine keeps a 2D position, but scripts see a Vector3 with z fixed at 0: a pointer at
  // (120, 45) reads as (120, 45, 0).
  const Vector2 p = E().input().mousePosition();
  return {p.x, p.y, 0};
}
Vector2 ScrollDelta() { return E().input().mouseScrollDelta(); }
// The three button queries pass the index straight to the input state. Held, pressed and released
// are separate questions there, so a script that wants a single reaction to a press should use
// GetMouseButtonDown.
bool MouseHeld(int b) { return E().input().GetMouseButton(b); }
bool MouseDown(int b) { return E().input().GetMouseButtonDown(b); }
bool MouseUp(int b) { return E().input().GetMouseButtonUp(b); }
int TouchCount() { return E().input().touchCount(); }
Touch GetTouch(int i) {
  // Indices count from 0. With two touches, 0 and 1 are valid, and GetTouch(2) throws with the
  // message "Input.GetTouch: no touch 2". Checking here means the engine is never asked for an
  // index outside its current touches, including any index at all when there are none.
  if (i < 0 || i >= E().input().touchCount()) throw std::out_of_range("Input.GetTouch: no touch " + std::to_string(i));
  return E().input().GetTouch(i);
}
// Returns the touches as a copied list, so a script can walk through it without the index check of
// GetTouch.
std::vector<Touch> Touches() { return E().input().touches(); }
bool MultiTouch() { return E().input().multiTouchEnabled(); }
// Changes the engine's shared input state and not a setting of the calling script, so it holds for
// everything that reads input.
void SetMultiTouch(bool on) { E().input().SetMultiTouchEnabled(on); }
bool SimulateMouse() { return E().input().simulateMouseWithTouches(); }
void SetSimulateMouse(bool on) { E().input().SetSimulateMouseWithTouches(on); }
bool AnyKey() { return E().input().anyKeyOrButton(); }
// A constant that does not look at the device. Scripts that branch on touchSupported take the
// touch path everywhere.
bool TouchSupported() { return true; }

}  // namespace

// Publishes everything above to scripts through the binder. Base classes come before the classes
// built on them, Graphic before Image and Text and Selectable before Button, and a new class
// should keep to that. Component types need two steps: the class with its members, then
// RegisterComponentClass with the same name.
void RegisterEngineUI(const Binder& e) {
  // One class for each argument list: UIEvent is the type of Button.onClick and UIEventVector2
  // that of ScrollRect.onValueChanged. All three have a constructor, so scripts can also make
  // lists of their own.
  BindListeners<>(e, "UIEvent");
  BindListeners<Vector2>(e, "UIEventVector2");
  BindListeners<bool>(e, "UIEventBool");

  e.Enum<TouchPhase>("TouchPhase", {{"Began", TouchPhase::Began},
                                    {"Moved", TouchPhase::Moved},
                                    {"Stationary", TouchPhase::Stationary},
                                    {"Ended", TouchPhase::Ended},
                                    {"Canceled", TouchPhase::Canceled}});
  e.ValueType<Touch>("Touch")
      .Constructor<>()
      .Field<&Touch::fingerId>("fingerId")
      .Field<&Touch::position>("position")
      .Field<&Touch::deltaPosition>("deltaPosition")
      .Field<&Touch::phase>("phase")
      .Field<&Touch::tapCount>("tapCount");
  // An empty type that only gives the binder something distinct to hang the static members on. No
  // instance is made, and no constructor is registered.
  struct InputTag {};
  e.Class<InputTag>("Input")
      .StaticReadOnly<&MousePosition>("mousePosition")
      .StaticReadOnly<&ScrollDelta>("mouseScrollDelta")
      .StaticMethod<&MouseHeld>("GetMouseButton", {"button"})
      .StaticMethod<&MouseDown>("GetMouseButtonDown", {"button"})
      .StaticMethod<&MouseUp>("GetMouseButtonUp", {"button"})
      .StaticReadOnly<&TouchCount>("touchCount")
      .StaticMethod<&GetTouch>("GetTouch", {"index"})
      .StaticReadOnly<&Touches>("touches")
      .StaticProperty<&MultiTouch, &SetMultiTouch>("multiTouchEnabled")
      .StaticProperty<&SimulateMouse, &SetSimulateMouse>("simulateMouseWithTouches")
      .StaticReadOnly<&TouchSupported>("touchSupported")
      .StaticReadOnly<&AnyKey>("anyKey");

  // Kept in a variable because the class is used three times: for its members, for the enums
  // nested in it and for the component registration.
  auto rect = e.Class<RectTransform, Transform>("RectTransform");
  rect.Property<&AnchorMin, &SetAnchorMin>("anchorMin")
      .Property<&AnchorMax, &SetAnchorMax>("anchorMax")
      .Property<&Pivot, &SetPivot>("pivot")
      .Property<&SizeDelta, &SetSizeDelta>("sizeDelta")
      .Property<&Anchored, &SetAnchored>("anchoredPosition")
      .Property<&Anchored3D, &SetAnchored3D>("anchoredPosition3D")
      .Property<&OffsetMin, &SetOffsetMin>("offsetMin")
      .Property<&OffsetMax, &SetOffsetMax>("offsetMax")
      .Property<&RectOf>("rect")
      .Method<&SizeWithAnchors>("SetSizeWithCurrentAnchors", {"axis", "size"})
      .Method<&InsetFromEdge>("SetInsetAndSizeFromParentEdge", {"edge", "inset", "size"})
      .Method<&WorldCorners>("GetWorldCorners")
      .Method<&LocalCorners>("GetLocalCorners");
  // Registered through Members() and not on the binder itself, which puts the enum inside the
  // class, as RectTransform.Axis. Names as general as Axis, Edge, Type or State would otherwise be
  // competing for one shared space.
  rect.Members().Enum<RectTransform::Axis>("Axis", {{"Horizontal", RectTransform::Axis::Horizontal},
                                                    {"Vertical", RectTransform::Axis::Vertical}});
  rect.Members().Enum<RectTransform::Edge>("Edge", {{"Left", RectTransform::Edge::Left},
                                                    {"Right", RectTransform::Edge::Right},
                                                    {"Top", RectTransform::Edge::Top},
                                                    {"Bottom", RectTransform::Edge::Bottom}});
  // Uses the Lua state directly, because this step records the type as a component and is separate
  // from describing its members. A new component class needs this line as well as its Class call.
  RegisterComponentClass<RectTransform>(e.L(), rect, "RectTransform");
  struct UtilityTag {};
  e.Class<UtilityTag>("RectTransformUtility")
      .StaticMethod<&ToLocal>("ScreenPointToLocalPointInRectangle", {"r", "point", "camera"})
      .StaticMethod<&ToWorld>("ScreenPointToWorldPointInRectangle", {"r", "point", "camera"})
      .StaticMethod<&Contains>("RectangleContainsScreenPoint", {"r", "point", "camera"})
      .StaticMethod<&WorldToScreen>("WorldToScreenPoint", {"camera", "p"});

  // Properties given a single function are read-only to scripts, here scaleFactor and renderMode.
  // Refresh appears to scripts under the name ForceUpdate.
  auto canvas = e.Class<Canvas, Component>("Canvas");
  canvas.Property<&SortingOrder, &SetSortingOrder>("sortingOrder")
      .Property<&Reference, &SetReference>("referenceResolution")
      .Property<&Match, &SetMatch>("matchWidthOrHeight")
      .Property<&ScaleFactor>("scaleFactor")
      .Property<&RenderMode>("renderMode")
      .Method<&Canvas::Refresh>("ForceUpdate");
  RegisterComponentClass<Canvas>(e.L(), canvas, "Canvas");
  // Built on int because the RenderMode function above returns a bare number and there is no C++
  // enum behind it.
  e.Enum<int>("RenderMode", {{"ScreenSpaceOverlay", 0}});
  // Adds no members of its own; what scripts can use on it comes from Component.
  auto mask = e.Class<RectMask2D, Component>("RectMask2D");
  RegisterComponentClass<RectMask2D>(e.L(), mask, "RectMask2D");

  auto graphic = e.Class<Graphic, Component>("Graphic");
  graphic.Property<&GraphicColor, &SetGraphicColor>("color")
      .Property<&GraphicMaterial, &SetGraphicMaterial>("material")
      .Property<&RaycastTarget, &SetRaycastTarget>("raycastTarget")
      .Property<&GraphicRect>("rectTransform")
      .Property<&GraphicCanvas>("canvas");
  RegisterComponentClass<Graphic>(e.L(), graphic, "Graphic");
  // Naming Graphic as the base gives images its color, material, raycastTarget, rectTransform and
  // canvas, so only what is special to images is listed here. Text does the same.
  auto image = e.Class<Image, Graphic>("Image");
  image.Property<&ImageSprite, &SetImageSprite>("sprite")
      .Property<&OverrideSprite, &SetOverrideSprite>("overrideSprite")
      .Property<&ImageTexture, &SetImageTexture>("texture")
      .Property<&ImageType, &SetImageType>("type")
      .Property<&PreserveAspect, &SetPreserveAspect>("preserveAspect")
      .Method<&Image::SetNativeSize>("SetNativeSize");
  image.Members().Enum<Image::Type>("Type", {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}});
  RegisterComponentClass<Image>(e.L(), image, "Image");

  e.Enum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                  {"Bold", FontStyle::Bold},
                                  {"Italic", FontStyle::Italic},
                                  {"BoldAndItalic", FontStyle::BoldAndItalic}});
  e.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                    {"UpperCenter", TextAnchor::UpperCenter},
                                    {"UpperRight", TextAnchor::UpperRight},
                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                    {"MiddleRight", TextAnchor::MiddleRight},
                                    {"LowerLeft", TextAnchor::LowerLeft},
                                    {"LowerCenter", TextAnchor::LowerCenter},
                                    {"LowerRight", TextAnchor::LowerRight}});
  e.Enum<HorizontalWrapMode>("HorizontalWrapMode",
                             {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  e.Enum<VerticalWrapMode>("VerticalWrapMode",
                           {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  auto text = e.Class<Text, Graphic>("Text");
  text.Property<&TextOf, &SetTextOf>("text")
      .Property<&FontSize, &SetFontSize>("fontSize")
      .Property<&Style, &SetStyle>("fontStyle")
      .Property<&Alignment, &SetAlignment>("alignment")
      .Property<&RichText, &SetRichText>("supportRichText")
      .Property<&HOverflow, &SetHOverflow>("horizontalOverflow")
      .Property<&VOverflow, &SetVOverflow>("verticalOverflow")
      .Property<&LineSpacing, &SetLineSpacing>("lineSpacing")
      .Property<&PreferredWidth>("preferredWidth")
      .Property<&PreferredHeight>("preferredHeight");
  RegisterComponentClass<Text>(e.L(), text, "Text");

  // A value type with a constructor and writable fields, so that scripts can build a block from
  // nothing or edit the copy they read from a control, and then assign it to colors.
  e.ValueType<ColorBlock>("ColorBlock")
      .Constructor<>()
      .Field<&ColorBlock::normalColor>("normalColor")
      .Field<&ColorBlock::highlightedColor>("highlightedColor")
      .Field<&ColorBlock::pressedColor>("pressedColor")
      .Field<&ColorBlock::disabledColor>("disabledColor")
      .Field<&ColorBlock::colorMultiplier>("colorMultiplier")
      .Field<&ColorBlock::fadeDuration>("fadeDuration");
  e.ValueType<SpriteState>("SpriteState")
      .Constructor<>()
      .Field<&SpriteState::highlightedSprite>("highlightedSprite")
      .Field<&SpriteState::pressedSprite>("pressedSprite")
      .Field<&SpriteState::disabledSprite>("disabledSprite");
  // The current state is exposed as the method GetState without a setter. Scripts influence it
  // through settings such as interactable.
  auto selectable = e.Class<Selectable, Component>("Selectable");
  selectable.Property<&Interactable, &SetInteractable>("interactable")
      .Property<&TransitionOf, &SetTransition>("transition")
      .Property<&Colors, &SetColors>("colors")
      .Property<&Sprites, &SetSprites>("spriteState")
      .Property<&Target, &SetTarget>("targetGraphic")
      .Method<&Selectable::currentState>("GetState");
  selectable.Members().Enum<Selectable::Transition>("Transition", {{"None", Selectable::Transition::None},
                                                                  {"ColorTint", Selectable::Transition::ColorTint},
                                                                  {"SpriteSwap", Selectable::Transition::SpriteSwap}});
  selectable.Members().Enum<Selectable::State>("State", {{"Normal", Selectable::State::Normal},
                                                         {"Highlighted", Selectable::State::Highlighted},
                                                         {"Pressed", Selectable::State::Pressed},
                                                         {"Disabled", Selectable::State::Disabled}});
  RegisterComponentClass<Selectable>(e.L(), selectable, "Selectable");
  auto button = e.Class<Button, Selectable>("Button");
  // No setter, so scripts can add and remove listeners but cannot replace the list object that the
  // button holds.
  button.Property<&OnClick>("onClick");
  RegisterComponentClass<Button>(e.L(), button, "Button");

  auto scroll = e.Class<ScrollRect, Component>("ScrollRect");
  scroll.Property<&Content, &SetContent>("content")
      .Property<&Viewport, &SetViewport>("viewport")
      .Property<&Horizontal, &SetHorizontal>("horizontal")
      .Property<&Vertical, &SetVertical>("vertical")
      .Property<&Movement, &SetMovement>("movementType")
      .Property<&Elasticity, &SetElasticity>("elasticity")
      .Property<&Inertia, &SetInertia>("inertia")
      .Property<&Deceleration, &SetDeceleration>("decelerationRate")
      .Property<&Sensitivity, &SetSensitivity>("scrollSensitivity")
      .Property<&Velocity, &SetVelocity>("velocity")
      .Property<&Normalized, &SetNormalized>("normalizedPosition")
      .Property<&HNormalized, &SetHNormalized>("horizontalNormalizedPosition")
      .Property<&VNormalized, &SetVNormalized>("verticalNormalizedPosition")
      .Property<&OnValueChanged>("onValueChanged")
      .Method<&ScrollRect::StopMovement>("StopMovement");
  scroll.Members().Enum<ScrollRect::MovementType>("MovementType",
                                                  {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                   {"Elastic", ScrollRect::MovementType::Elastic},
                                                   {"Clamped", ScrollRect::MovementType::Clamped}});
  RegisterComponentClass<ScrollRect>(e.L(), scroll, "ScrollRect");

  // The script name differs from the C++ one: InputButton is seen as PointerButton, and these are
  // the values of the button field in PointerEventData.
  e.Enum<InputButton>("PointerButton", {{"Left", InputButton::Left},
                                        {"Right", InputButton::Right},
                                        {"Middle", InputButton::Middle}});
  e.ValueType<RaycastResult>("RaycastResult")
      .Property<&ResultObject>("gameObject")
      .Field<&RaycastResult::distance>("distance")
      .Field<&RaycastResult::index>("index")
      .Field<&RaycastResult::depth>("depth")
      .Field<&RaycastResult::sortingOrder>("sortingOrder")
      .Field<&RaycastResult::screenPosition>("screenPosition")
      .Field<&RaycastResult::worldPosition>("worldPosition")
      .Property<&RaycastResult::isValid>("isValid");
  // Position and the other plain fields are writable so that a script can fill in a record and
  // pass it to RaycastAll or Raycast. The dragging flag and the object properties can only be
  // read.
  e.Class<PointerEventData>("PointerEventData")
      .RawConstructor(0, &NewPointerEventData, {Signature::As<PointerEventData&()>()})
      .RawConstructor(1, &NewPointerEventData, {Signature::As<PointerEventData&(AnyValue)>({"eventSystem"})})
      .Field<&PointerEventData::pointerId>("pointerId")
      .Field<&PointerEventData::button>("button")
      .Field<&PointerEventData::position>("position")
      .Field<&PointerEventData::delta>("delta")
      .Field<&PointerEventData::pressPosition>("pressPosition")
      .Field<&PointerEventData::scrollDelta>("scrollDelta")
      .Field<&PointerEventData::clickCount>("clickCount")
      .ReadOnlyField<&PointerEventData::dragging>("dragging")
      .Property<&PointerEnter>("pointerEnter")
      .Property<&PointerPress>("pointerPress")
      .Property<&PointerDrag>("pointerDrag")
      .Property<&CurrentRaycast>("pointerCurrentRaycast");
  // The static property current is the script's way in: it returns the event system whose
  // RaycastAll and pointer test are then called on the instance.
  auto events = e.Class<EventSystem, Component>("EventSystem");
  events.StaticReadOnly<&CurrentEventSystem>("current")
      .Method<&OverGameObject>("IsPointerOverGameObject", {"pointerId"})
      .Property<&DragThreshold, &SetDragThreshold>("pixelDragThreshold")
      .Method<&RaycastAll>("RaycastAll", {"data"});
  RegisterComponentClass<EventSystem>(e.L(), events, "EventSystem");
  auto raycaster = e.Class<GraphicRaycaster, Component>("GraphicRaycaster");
  raycaster.Method<&GraphicRaycast>("Raycast", {"data"})
      .Property<&IgnoreReversed, &SetIgnoreReversed>("ignoreReversedGraphics");
  RegisterComponentClass<GraphicRaycaster>(e.L(), raycaster, "GraphicRaycaster");
}

}  // namespace script
