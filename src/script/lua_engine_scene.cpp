// Scene objects, components and transforms as scripts see them, with the screen settings.
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "script/ComponentTypes.h"
#include "script/lua_engine_parts.h"

namespace script {

namespace {

using engine::Component;
using engine::Quaternion;
using engine::SceneObject;
using engine::Space;
using engine::Transform;
using engine::Vector3;

// The engine is looked up on each call instead of being kept in a reference, so these bindings
// work on whatever Engine::Current() returns at that moment.
engine::Engine& E() { return engine::Engine::Current(); }

// The scene object of a method's self: the object itself or a component's owner.
SceneObject& OwnerOf(lua_State* L, int index) {
  // This test lets one function body serve two script classes: GetComponent and its siblings are
  // registered on both SceneObject and Component, and index 1 may hold either. A self that is not
  // a SceneObject falls through to the Component read, which is therefore where a wrong self is
  // dealt with.
  if (Is<SceneObject>(L, index)) return Stack<SceneObject>::Get(L, index);
  return Stack<Component>::Get(L, index).sceneObject();
}

// Turns a script's component type argument into its descriptor, whose get, getAll and add
// functions do the real work for the callers below. ArgError must not return, because the next
// statement dereferences the pointer that was just found to be null.
const ComponentType& TypeArg(lua_State* L, int index) {
  const ComponentType* type = FindComponentType(L, index);
  if (type == nullptr) ArgError(L, index, "a component type");
  return *type;
}

// The owner is resolved before the type, so a bad self is reported ahead of a bad type argument.
// Push returns the number of Lua results, which is what a raw Lua function has to return.
int GetComponent(lua_State* L) {
  SceneObject& o = OwnerOf(L, 1);
  return Stack<Component*>::Push(L, TypeArg(L, 2).get(o));
}

// The matches come from this one object; children and parents are not visited. The whole vector
// goes through a single Push, in contrast to the single pointer of GetComponent.
int GetComponents(lua_State* L) {
  SceneObject& o = OwnerOf(L, 1);
  return Stack<std::vector<Component*>>::Push(L, TypeArg(L, 2).getAll(o));
}

// Searches depth first: the object itself, then the whole subtree of the first child before the
// second child is looked at. If o has children A and B, and both B and a child of A carry the
// type, the one below A is returned, although B is nearer to o.
Component* FindInChildren(const SceneObject& o, const ComponentType& type, bool includeInactive) {
  // An inactive object ends the search for its whole subtree, not just for itself. The rule covers
  // the starting object too: called on an inactive object without includeInactive, the result is
  // null even when that object has the component.
  if (!includeInactive && !o.activeInHierarchy()) return nullptr;
  if (Component* c = type.get(o)) return c;
  for (const SceneObject* child : o.children()) {
    // The first hit is passed straight up through the recursion, so later siblings are not
    // visited. Null from a child means that its entire subtree had no match, or was skipped as
    // inactive.
    if (Component* c = FindInChildren(*child, type, includeInactive)) return c;
  }
  return nullptr;
}

int GetComponentInChildren(lua_State* L) {
  SceneObject& o = OwnerOf(L, 1);
  const ComponentType& type = TypeArg(L, 2);
  // lua_toboolean gives 0 for a missing argument as well as for nil and false, so leaving out
  // includeInactive skips inactive objects. Other Lua values count as true, the number 0 included.
  return Stack<Component*>::Push(L, FindInChildren(o, type, lua_toboolean(L, 3) != 0));
}

int GetComponentInParent(lua_State* L) {
  SceneObject* o = &OwnerOf(L, 1);
  const ComponentType& type = TypeArg(L, 2);
  // The walk starts at the object itself, so a component on it wins over one on a parent. Unlike
  // the search through children, there is no test for inactive objects here.
  for (; o != nullptr; o = o->parent()) {
    if (Component* c = type.get(*o)) return Stack<Component*>::Push(L, c);
  }
  // Reached when the walk has passed the root. One nil is pushed and counted, so the script gets
  // an explicit nil and not an empty result list.
  lua_pushnil(L);
  return 1;
}

int AddComponent(lua_State* L) {
  SceneObject& o = OwnerOf(L, 1);
  const ComponentType& type = TypeArg(L, 2);
  // A null add marks a type that scripts may look up but not create. The check has to come before
  // the lambda below, which calls type.add without testing it.
  if (type.add == nullptr) ArgumentError(L, 2, "a " + type.name + " cannot be added by a script");
  // The lambda captures L, type and o by reference, so Guard has to run it before this function
  // returns. Its value, the count of pushed results, becomes the result of AddComponent.
  return Guard(L, [&] { return Stack<Component*>::Push(L, type.add(o)); });
}

// engine.SceneObject(name): a new object at the scene's root.
int NewSceneObject(lua_State* L) {
  // Index 1 is already the name, since a constructor has no self. The default on the next line
  // stands in only for an absent name; an empty string is a value and is passed on as it is.
  std::optional<std::string> name = Stack<std::optional<std::string>>::Get(L, 1);
  return Stack<SceneObject*>::Push(L, &E().scene().CreateObject(name.value_or("New Game Object")));
}

// These small functions give the binder one function pointer per property or method, with the
// bound object as first parameter. Getters return strings by value, so a script's copy does not
// depend on the object staying alive.
std::string Name(const SceneObject& o) { return o.name(); }
void SetName(SceneObject& o, std::string name) { o.SetName(std::move(name)); }
std::string Tag(const SceneObject& o) { return o.tag(); }
void SetTag(SceneObject& o, std::string tag) { o.SetTag(std::move(tag)); }
bool ActiveSelf(const SceneObject& o) { return o.activeSelf(); }
bool ActiveInHierarchy(const SceneObject& o) { return o.activeInHierarchy(); }
void SetActive(SceneObject& o, bool active) { o.SetActive(active); }
SceneObject* Parent(const SceneObject& o) { return o.parent(); }
// Leaving out worldPositionStays means true. The parent pointer is handed on unchecked, null
// included, so the engine's SetParent decides what no parent means.
void SetParent(SceneObject& o, SceneObject* parent, std::optional<bool> worldPositionStays) {
  o.SetParent(parent, worldPositionStays.value_or(true));
}
int64_t ChildCount(const SceneObject& o) { return static_cast<int64_t>(o.childCount()); }
// The sign is tested before the cast because -1 would turn into the largest size_t value. The
// index is not shifted to Lua's habit of counting from 1, and the upper bound is left to the
// engine's GetChild.
SceneObject* GetChild(const SceneObject& o, int64_t i) { return i < 0 ? nullptr : o.GetChild(static_cast<size_t>(i)); }
bool CompareTag(const SceneObject& o, const std::string& tag) { return o.CompareTag(tag); }
int Layer(const SceneObject& o) { return o.layer(); }
void SetLayer(SceneObject& o, int layer) { o.SetLayer(layer); }
Transform& TransformOf(const SceneObject& o) { return o.transform(); }

// Components reach their owner through these functions. The owner comes back as a reference, so
// the script works on the same scene object and not on a copy.
SceneObject& ComponentObject(const Component& c) { return c.sceneObject(); }
Transform& ComponentTransform(const Component& c) { return c.sceneObject().transform(); }
bool Enabled(const Component& c) { return c.enabled(); }
void SetEnabled(Component& c, bool enabled) { c.SetEnabled(enabled); }
bool IsActiveAndEnabled(const Component& c) { return c.isActiveAndEnabled(); }
// A component's name and tag are those of its owner, so two components on one object report the
// same strings. Both are registered without a setter; renaming goes through the scene object.
std::string ComponentName(const Component& c) { return c.sceneObject().name(); }
std::string ComponentTag(const Component& c) { return c.sceneObject().tag(); }
bool ComponentCompareTag(const Component& c, const std::string& tag) { return c.sceneObject().CompareTag(tag); }

// Vectors and quaternions are returned by value, so changing a field of a returned position does
// not move the transform. A script has to assign the whole value back to reach SetPosition.
Vector3 Position(const Transform& t) { return t.position(); }
void SetPosition(Transform& t, const Vector3& p) { t.SetPosition(p); }
Vector3 LocalPosition(const Transform& t) { return t.localPosition(); }
void SetLocalPosition(Transform& t, const Vector3& p) { t.SetLocalPosition(p); }
Quaternion Rotation(const Transform& t) { return t.rotation(); }
void SetRotation(Transform& t, const Quaternion& q) { t.SetRotation(q); }
Quaternion LocalRotation(const Transform& t) { return t.localRotation(); }
void SetLocalRotation(Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }
Vector3 Euler(const Transform& t) { return t.eulerAngles(); }
void SetEuler(Transform& t, const Vector3& e) { t.SetEulerAngles(e); }
Vector3 LocalEuler(const Transform& t) { return t.localEulerAngles(); }
void SetLocalEuler(Transform& t, const Vector3& e) { t.SetLocalEulerAngles(e); }
Vector3 LocalScale(const Transform& t) { return t.localScale(); }
void SetLocalScale(Transform& t, const Vector3& s) { t.SetLocalScale(s); }
// World scale is registered read-only; scripts change the scale through localScale.
Vector3 LossyScale(const Transform& t) { return t.lossyScale(); }
Vector3 Right(const Transform& t) { return t.right(); }
Vector3 Up(const Transform& t) { return t.up(); }
Vector3 Forward(const Transform& t) { return t.forward(); }
engine::Matrix4x4 LocalToWorld(const Transform& t) { return t.localToWorldMatrix(); }
engine::Matrix4x4 WorldToLocal(const Transform& t) { return t.worldToLocalMatrix(); }
Transform* TransformParent(const Transform& t) { return t.parent(); }
// A property assignment has no room for a second argument, so the flag is fixed to true. Writing
// t.parent = p therefore does the same as t:SetParent(p) with the flag left out; keeping the local
// values instead takes the method form with false.
void SetTransformParent(Transform& t, Transform* parent) { t.SetParent(parent, true); }
void TransformSetParent(Transform& t, Transform* parent, std::optional<bool> worldPositionStays) {
  t.SetParent(parent, worldPositionStays.value_or(true));
}
int64_t TransformChildCount(const Transform& t) { return static_cast<int64_t>(t.childCount()); }
// Follows the same rule as GetChild on scene objects: a negative index gives null and does not
// wrap around in the unsigned cast.
Transform* TransformGetChild(const Transform& t, int64_t i) { return i < 0 ? nullptr : t.GetChild(static_cast<size_t>(i)); }
Transform* TransformFind(const Transform& t, const std::string& path) { return t.Find(path); }
Transform& Root(Transform& t) { return t.root(); }
bool IsChildOf(const Transform& t, const Transform& ancestor) { return t.IsChildOf(ancestor); }
int64_t SiblingIndex(const Transform& t) { return static_cast<int64_t>(t.GetSiblingIndex()); }
// Negative positions are clamped, not refused: -3 is treated as 0, the first place. This differs
// from GetChild, where a negative index gives null.
void SetSiblingIndex(Transform& t, int64_t i) { t.SetSiblingIndex(i < 0 ? 0 : static_cast<size_t>(i)); }
bool HasChanged(const Transform& t) { return t.hasChanged(); }
void SetHasChanged(Transform& t, bool changed) { t.SetHasChanged(changed); }

// Covers both an omitted trailing argument and an explicit nil, so callers may pass an index
// beyond the last argument on the stack. Either case means Self.
Space SpaceArg(lua_State* L, int index) {
  return lua_isnoneornil(L, index) ? Space::Self : static_cast<Space>(Stack<int>::Get(L, index));
}

// Translate(v[, space]) or Translate(x, y, z[, space]).
int Translate(lua_State* L) {
  Transform& t = Stack<Transform>::Get(L, 1);
  // The type at index 2 picks the form, and the place of the optional space moves with it: 5 after
  // three numbers, 3 after one vector. Translate(1, 0, 0) reads indices 2 to 4, finds nothing at 5
  // and moves in Self space. lua_type is strict, so a numeric string such as "1" does not count as
  // a number here.
  if (lua_type(L, 2) == LUA_TNUMBER) {
    t.Translate({Stack<float>::Get(L, 2), Stack<float>::Get(L, 3), Stack<float>::Get(L, 4)}, SpaceArg(L, 5));
  } else {
    t.Translate(Stack<Vector3>::Get(L, 2), SpaceArg(L, 3));
  }
  return 0;
}

// Rotate(euler[, space]), Rotate(x, y, z[, space]) or Rotate(axis, angle[, space]).
int Rotate(lua_State* L) {
  Transform& t = Stack<Transform>::Get(L, 1);
  // This form has to be tested first, because it has a number at index 3 as well. Without this
  // branch Rotate(0, 90, 0) would reach the next test, which reads index 2 as a vector.
  if (lua_type(L, 2) == LUA_TNUMBER) {
    t.Rotate(Vector3{Stack<float>::Get(L, 2), Stack<float>::Get(L, 3), Stack<float>::Get(L, 4)}, SpaceArg(L, 5));
  } else if (lua_type(L, 3) == LUA_TNUMBER) {
    t.Rotate(Stack<Vector3>::Get(L, 2), Stack<float>::Get(L, 3), SpaceArg(L, 4));
  } else {
    t.Rotate(Stack<Vector3>::Get(L, 2), SpaceArg(L, 3));
  }
  return 0;
}

// LookAt(transform or point[, worldUp]).
int LookAt(lua_State* L) {
  Transform& t = Stack<Transform>::Get(L, 1);
  // A value that is not a vector is read as a transform. Its world position is taken once, at the
  // time of the call, so the object does not keep following a target that moves later.
  const Vector3 target = Is<Vector3>(L, 2) ? Stack<Vector3>::Get(L, 2) : Stack<Transform>::Get(L, 2).position();
  t.LookAt(target, lua_isnoneornil(L, 3) ? Vector3::up() : Stack<Vector3>::Get(L, 3));
  return 0;
}

void RotateAround(Transform& t, const Vector3& point, const Vector3& axis, float degrees) {
  t.RotateAround(point, axis, degrees);
}

// The screen functions take no object: they go through E() to the current engine's screen on each
// call, which is why they can be bound as static members of a class without instances.
int ScreenWidth() { return E().screen().width(); }
int ScreenHeight() { return E().screen().height(); }
int SleepTimeout() { return E().screen().sleepTimeout(); }
void SetSleepTimeout(int t) { E().screen().SetSleepTimeout(t); }
engine::ScreenOrientation Orientation() { return E().screen().orientation(); }
void SetOrientation(engine::ScreenOrientation o) { E().screen().SetOrientation(o); }
bool ToPortrait() { return E().screen().autorotateToPortrait(); }
void SetToPortrait(bool b) { E().screen().SetAutorotateToPortrait(b); }
bool ToPortraitUpsideDown() { return E().screen().autorotateToPortraitUpsideDown(); }
void SetToPortraitUpsideDown(bool b) { E().screen().SetAutorotateToPortraitUpsideDown(b); }
bool ToLandscapeLeft() { return E().screen().autorotateToLandscapeLeft(); }
void SetToLandscapeLeft(bool b) { E().screen().SetAutorotateToLandscapeLeft(b); }
bool ToLandscapeRight() { return E().screen().autorotateToLandscapeRight(); }
void SetToLandscapeRight(bool b) { E().screen().SetAutorotateToLandscapeRight(b); }

// Takes the raw Lua state because the argument may be one of two kinds. The scene is asked of the
// object itself, not of E(), so the request goes to the scene that holds the object.
void DestroyObject(lua_State* L) {
  if (Is<SceneObject>(L, 1)) {
    SceneObject& o = Stack<SceneObject>::Get(L, 1);
    o.scene().Destroy(&o);
    return;
  }
  // Here just the component is handed over for destruction; its owner is not part of the request.
  Component& c = Stack<Component>::Get(L, 1);
  c.scene().Destroy(&c);
}

}  // namespace

// Registers base classes ahead of the classes that name them: Object, then SceneObject and
// Component, then Transform. It has to run before RegisterEngineTweens, which reopens
// engine.Transform to add its shortcuts.
void RegisterEngineScene(const Binder& e) {
  // A component type is its class table (engine.Camera) or its name ("Camera").
  using ComponentTypeArg = OneOf<Table, std::string>;
  // Raw functions read the Lua stack themselves, so their C++ type says nothing about their
  // arguments. These hand-written signatures state them instead and must be changed together with
  // the functions they describe.
  const Signature kGetComponent = Signature::As<Component*(ComponentTypeArg)>({"type"});
  const Signature kGetComponents = Signature::As<std::vector<Component*>(ComponentTypeArg)>({"type"});
  const Signature kGetInChildren =
      Signature::As<Component*(ComponentTypeArg, std::optional<bool>)>({"type", "includeInactive"});
  // Destroy sits on the common base as a static method, so one entry accepts scene objects and
  // components alike.
  e.Class<engine::Object>("Object").StaticMethod<&DestroyObject>("Destroy");

  // Both constructor entries lead to NewSceneObject, which supplies the default name itself. The
  // parent property has no setter here, so reparenting a scene object goes through SetParent,
  // unlike on Transform.
  e.Class<SceneObject, engine::Object>("SceneObject")
      .RawConstructor(0, &NewSceneObject, {Signature::As<SceneObject&()>()})
      .RawConstructor(1, &NewSceneObject, {Signature::As<SceneObject&(std::optional<std::string>)>({"name"})})
      .Property<&Name, &SetName>("name")
      .Property<&Tag, &SetTag>("tag")
      .Property<&Layer, &SetLayer>("layer")
      .Property<&ActiveSelf>("activeSelf")
      .Property<&ActiveInHierarchy>("activeInHierarchy")
      .Property<&Parent>("parent")
      .Property<&ChildCount>("childCount")
      .Property<&TransformOf>("transform")
      .Method<&SetActive>("SetActive", {"active"})
      .Method<&SetParent>("SetParent", {"parent", "worldPositionStays"})
      .Method<&GetChild>("GetChild", {"index"})
      .Method<&CompareTag>("CompareTag", {"tag"})
      .RawMethod("GetComponent", &GetComponent, {kGetComponent})
      .RawMethod("GetComponents", &GetComponents, {kGetComponents})
      .RawMethod("GetComponentInChildren", &GetComponentInChildren, {kGetInChildren})
      .RawMethod("GetComponentInParent", &GetComponentInParent, {kGetComponent})
      .RawMethod("AddComponent", &AddComponent, {kGetComponent});

  // The builder is kept in a variable because RegisterComponentClass needs it after the members
  // are added. The lookup methods are the same functions as on SceneObject, made possible by
  // OwnerOf; AddComponent is offered on SceneObject alone.
  auto component = e.Class<Component, engine::Object>("Component");
  component.Property<&ComponentObject>("gameObject")
      .Property<&ComponentTransform>("transform")
      .Property<&Enabled, &SetEnabled>("enabled")
      .Property<&IsActiveAndEnabled>("isActiveAndEnabled")
      .Property<&ComponentName>("name")
      .Property<&ComponentTag>("tag")
      .Method<&ComponentCompareTag>("CompareTag", {"tag"})
      .RawMethod("GetComponent", &GetComponent, {kGetComponent})
      .RawMethod("GetComponents", &GetComponents, {kGetComponents})
      .RawMethod("GetComponentInChildren", &GetComponentInChildren, {kGetInChildren})
      .RawMethod("GetComponentInParent", &GetComponentInParent, {kGetComponent});
  RegisterComponentClass<Component>(e.L(), component, "Component");

  e.Enum<Space>("Space", {{"World", Space::World}, {"Self", Space::Self}});
  // With Component as its base, Transform also offers the members registered above, such as
  // gameObject, tag and GetComponent.
  auto transform = e.Class<Transform, Component>("Transform");
  // Members that need a default, a cast or a range check go through the functions above, while
  // those like TransformPoint bind the engine's own method directly. Translate, Rotate and LookAt
  // are raw because they choose their form from the argument types.
  transform.Property<&Position, &SetPosition>("position")
      .Property<&LocalPosition, &SetLocalPosition>("localPosition")
      .Property<&Rotation, &SetRotation>("rotation")
      .Property<&LocalRotation, &SetLocalRotation>("localRotation")
      .Property<&Euler, &SetEuler>("eulerAngles")
      .Property<&LocalEuler, &SetLocalEuler>("localEulerAngles")
      .Property<&LocalScale, &SetLocalScale>("localScale")
      .Property<&LossyScale>("lossyScale")
      .Property<&Right>("right")
      .Property<&Up>("up")
      .Property<&Forward>("forward")
      .Property<&LocalToWorld>("localToWorldMatrix")
      .Property<&WorldToLocal>("worldToLocalMatrix")
      .Property<&TransformParent, &SetTransformParent>("parent")
      .Property<&TransformChildCount>("childCount")
      .Property<&Root>("root")
      .Property<&HasChanged, &SetHasChanged>("hasChanged")
      .Method<&TransformSetParent>("SetParent", {"parent", "worldPositionStays"})
      .Method<&TransformGetChild>("GetChild", {"index"})
      .Method<&TransformFind>("Find", {"path"})
      .Method<&IsChildOf>("IsChildOf", {"ancestor"})
      .Method<&SiblingIndex>("GetSiblingIndex")
      .Method<&SetSiblingIndex>("SetSiblingIndex", {"index"})
      .Method<&Transform::SetAsFirstSibling>("SetAsFirstSibling")
      .Method<&Transform::SetAsLastSibling>("SetAsLastSibling")
      .Method<&Transform::TransformPoint>("TransformPoint", {"position"})
      .Method<&Transform::InverseTransformPoint>("InverseTransformPoint", {"position"})
      .Method<&Transform::TransformDirection>("TransformDirection", {"direction"})
      .Method<&Transform::InverseTransformDirection>("InverseTransformDirection", {"direction"})
      .Method<&Transform::TransformVector>("TransformVector", {"v"})
      .Method<&Transform::InverseTransformVector>("InverseTransformVector", {"v"})
      .Method<&Transform::SetPositionAndRotation>("SetPositionAndRotation", {"position", "rotation"})
      .Method<&RotateAround>("RotateAround", {"point", "axis", "degrees"})
      .RawMethod("Translate", &Translate,
                 {Signature::As<void(const Vector3&, std::optional<Space>)>({"translation", "relativeTo"}),
                  Signature::As<void(float, float, float, std::optional<Space>)>({"x", "y", "z", "relativeTo"})})
      .RawMethod(
          "Rotate", &Rotate,
          {Signature::As<void(const Vector3&, std::optional<Space>)>({"eulers", "relativeTo"}),
           Signature::As<void(float, float, float, std::optional<Space>)>({"xAngle", "yAngle", "zAngle", "relativeTo"}),
           Signature::As<void(const Vector3&, float, std::optional<Space>)>({"axis", "angle", "relativeTo"})})
      .RawMethod("LookAt", &LookAt,
                 {Signature::As<void(OneOf<Transform, Vector3>, std::optional<Vector3>)>({"target", "worldUp"})});
  RegisterComponentClass<Transform>(e.L(), transform, "Transform");

  // Landscape and LandscapeLeft are two names for one value, so a script that sets Landscape and
  // reads the orientation back cannot tell which name was used.
  e.Enum<engine::ScreenOrientation>("ScreenOrientation",
                                    {{"Portrait", engine::ScreenOrientation::Portrait},
                                     {"PortraitUpsideDown", engine::ScreenOrientation::PortraitUpsideDown},
                                     {"LandscapeLeft", engine::ScreenOrientation::LandscapeLeft},
                                     {"Landscape", engine::ScreenOrientation::LandscapeLeft},
                                     {"LandscapeRight", engine::ScreenOrientation::LandscapeRight},
                                     {"AutoRotation", engine::ScreenOrientation::AutoRotation}});
  // An empty local type that gives the binder a C++ type to attach the constants to; no object of
  // it is created here.
  struct SleepTimeoutTag {};
  e.Class<SleepTimeoutTag>("SleepTimeout")
      .Members()
      .Constant("NeverSleep", engine::Screen::kNeverSleep)
      .Constant("SystemSetting", engine::Screen::kSystemSetting);
  struct ScreenTag {};
  // Width and height are read-only, while the sleep timeout, the orientation and the four
  // autorotate flags can be assigned.
  e.Class<ScreenTag>("Screen")
      .StaticReadOnly<&ScreenWidth>("width")
      .StaticReadOnly<&ScreenHeight>("height")
      .StaticProperty<&SleepTimeout, &SetSleepTimeout>("sleepTimeout")
      .StaticProperty<&Orientation, &SetOrientation>("orientation")
      .StaticProperty<&ToPortrait, &SetToPortrait>("autorotateToPortrait")
      .StaticProperty<&ToPortraitUpsideDown, &SetToPortraitUpsideDown>("autorotateToPortraitUpsideDown")
      .StaticProperty<&ToLandscapeLeft, &SetToLandscapeLeft>("autorotateToLandscapeLeft")
      .StaticProperty<&ToLandscapeRight, &SetToLandscapeRight>("autorotateToLandscapeRight");
}

}  // namespace script
