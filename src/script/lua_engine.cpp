// The engine as scripts see it: the table `engine`, with the log, the clocks, the running
// application and archives here, and the value types, the scene and the drawing in the
// lua_engine_*.cpp parts.
#include "script/lua_engine.h"

#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Instantiate.h"
#include "engine/Archive.h"
#include "engine/ArchiveManifest.h"
#include "engine/TemplateAsset.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "script/Binder.h"
#include "script/lua_engine_parts.h"

namespace script {

namespace {

// Looked up again on each call and not kept, so a binding acts on the engine that is current when
// the script calls it.
engine::Engine& E() { return engine::Engine::Current(); }

// Errors a script reports through the log carry the script's traceback as their stack trace.
template <engine::LogKind Kind>
int LogAt(lua_State* L) {
  std::string text = JoinedArguments(L, " ");  // a log call's arguments, joined by blanks
  // Kind is a template argument, so each log function is a separate plain C function for Lua and
  // needs no upvalue to know its kind.
  const bool traced = Kind == engine::LogKind::Error || Kind == engine::LogKind::Exception;
  // Level 1 starts the trace at the script function that made the log call. Log, Warning and
  // Assert pass an empty trace.
  E().log().Write(Kind, std::move(text), traced ? ScriptTraceback(L, 1) : std::string());
  return 0;
}

int IsNone(lua_State* L) {
  // The qualifier is needed: the bare name would find this function itself, which takes one
  // argument and hides the test of the same name in the enclosing namespace.
  lua_pushboolean(L, script::IsNone(L, 1));
  return 1;
}

// The clock has no object on the script side, so these take no self and ask the current engine's
// clock at the moment the script reads the value. Only fixedDeltaTime and timeScale have setters,
// which pass the number on as given.
double TimeNow() { return E().time().time(); }
double UnscaledTime() { return E().time().unscaledTime(); }
double DeltaTime() { return E().time().deltaTime(); }
double UnscaledDeltaTime() { return E().time().unscaledDeltaTime(); }
double FixedDeltaTime() { return E().time().fixedDeltaTime(); }
void SetFixedDeltaTime(double s) { E().time().SetFixedDeltaTime(s); }
double FixedTime() { return E().time().fixedTime(); }
int64_t FrameCount() { return E().time().frameCount(); }
double TimeScale() { return E().time().timeScale(); }
void SetTimeScale(double s) { E().time().SetTimeScale(s); }
double Realtime() { return E().time().realtimeSinceStartup(); }

engine::RuntimePlatform Platform() { return E().application().platform(); }
void Quit() { E().application().Quit(); }
bool IsFocused() { return E().application().isFocused(); }
bool IsBatchMode() { return E().application().isBatchMode(); }
std::string Version() { return E().application().version(); }
// Both folders come from paths() and not from application(), although scripts read them as members
// of Application.
std::string DataPath() { return E().paths().persistentDataPath(); }
std::string PackagePath() { return E().paths().streamingAssetsPath(); }

engine::SceneObject* Find(const std::string& name) { return E().scene().Find(name); }
engine::SceneObject* FindWithTag(const std::string& tag) { return E().scene().FindWithTag(tag); }
std::vector<engine::SceneObject*> FindObjectsWithTag(const std::string& tag) {
  return E().scene().FindObjectsWithTag(tag);
}
// CreateObject() without a name gives "SceneObject"; CreateObject("Door") gives "Door".
engine::SceneObject& CreateObject(std::optional<std::string> name) {
  return E().scene().CreateObject(name.value_or("SceneObject"));
}
// Goes through the scene the object belongs to, which need not be the engine's current scene.
void Destroy(engine::SceneObject& o) { o.scene().Destroy(&o); }

std::string AssetName(const engine::Asset& a) { return a.name(); }
std::string AssetText(const engine::TextAsset& a) { return a.text(); }
script::Bytes AssetBytes(const engine::TextAsset& a) { return a.bytes(); }
std::vector<std::string> ArchiveNames(const engine::Archive& a) { return a.GetAllAssetNames(); }
// The static type is the base Asset, so a loaded TextAsset shows its text and bytes to a script
// only through the state's dynamic type lookup.
engine::Asset* ArchiveLoad(engine::Archive& a, const std::string& name) { return a.LoadAsset(name); }
std::string TemplateText(const engine::TemplateAsset& t) { return t.text(); }
// Object.Instantiate(original[, parent[, worldPositionStays]]): a template's object tree, or a
// copy of a scene object and everything below it (of a component: its object, and the
// component's copy is the result), under `parent` if given.
int Instantiate(lua_State* L) {
  // The parent may be a scene object or a component, which stands for the object it sits on. With
  // nil or no second argument it stays null.
  engine::SceneObject* parent = nullptr;
  if (Is<engine::SceneObject>(L, 2)) {
    parent = &Stack<engine::SceneObject>::Get(L, 2);
  } else if (!lua_isnoneornil(L, 2)) {
    parent = &Stack<engine::Component>::Get(L, 2).sceneObject();
  }
  // A template returns from this branch before the third argument is read, so worldPositionStays
  // has no effect on it.
  if (Is<engine::TemplateAsset>(L, 1)) {
    const engine::TemplateAsset& t = Stack<engine::TemplateAsset>::Get(L, 1);
    return Guard(L, [&] { return Stack<engine::SceneObject*>::Push(L, &E().templates().Instantiate(t, E().scene(), parent)); });
  }
  // lua_toboolean gives 0 for a missing argument, so Instantiate(o, p) passes false. By Lua's rule
  // a value other than nil and false counts as true, even 0.
  const bool stays = lua_toboolean(L, 3) != 0;
  if (Is<engine::SceneObject>(L, 1)) {
    const engine::SceneObject& original = Stack<engine::SceneObject>::Get(L, 1);
    return Guard(L, [&] { return Stack<engine::SceneObject*>::Push(L, &engine::Instantiate(original, parent, stays)); });
  }
  // The last accepted kind is tested here so that the error names all three, where Stack could
  // only speak of a component.
  if (!Is<engine::Component>(L, 1)) ArgError(L, 1, "template, scene object or component");
  const engine::Component& original = Stack<engine::Component>::Get(L, 1);
  return Guard(L, [&] {
    // A component cannot be copied without its object, so the whole object is copied first and the
    // matching component is then looked up in the copy.
    const engine::SceneObject& from = original.sceneObject();
    engine::SceneObject& copy = engine::Instantiate(from, parent, stays);
    // The copy of the component: the same kind at the same place among its kind.
    auto sameKind = [&original](const engine::Component* c) { return typeid(*c) == typeid(original); };
    // Counts the components before the original that have exactly its dynamic type; a derived
    // class does not count. For Light, Text, Light with the original in third position, place ends
    // at 1.
    size_t place = 0;
    for (const auto& c : from.components()) {
      if (c.get() == &original) break;
      if (sameKind(c.get())) ++place;
    }
    for (const auto& c : copy.components()) {
      // The type test must come first, since place may drop only for components of the same kind.
      // With place at 1, the first Light sees 1 and lowers it to 0, and the second sees 0 and is
      // the result.
      if (sameKind(c.get()) && place-- == 0) return Stack<engine::Component*>::Push(L, c.get());
    }
    // Reached when the copy holds no component of that kind at that place; the script then gets
    // the copied object.
    return Stack<engine::SceneObject*>::Push(L, &copy);
  });
}
std::vector<std::string> ManifestArchives(const engine::ArchiveManifest& m) { return m.GetAllAssetBundles(); }

}  // namespace

// One Binder for the table `engine` is handed to each part in turn, so they all add their types to
// the same table.
void RegisterEngine(State& state) {
  Binder e = Binder(state).Namespace("engine");
  RegisterEngineMath(e);
  const Signature logForm = Signature::As<void(MoreValues)>();
  // Raw functions read the Lua stack themselves, so their types must be spelled out as signatures;
  // Function takes them from the C++ function and needs only the parameter names.
  // FindObjectsWithTag has a different name in scripts.
  e.RawFunction("Log", &LogAt<engine::LogKind::Log>, {logForm})
      .RawFunction("LogWarning", &LogAt<engine::LogKind::Warning>, {logForm})
      .RawFunction("LogError", &LogAt<engine::LogKind::Error>, {logForm})
      .RawFunction("LogAssert", &LogAt<engine::LogKind::Assert>, {logForm})
      .RawFunction("LogException", &LogAt<engine::LogKind::Exception>, {logForm})
      .RawFunction("IsNone", &IsNone, {Signature::As<bool(AnyValue)>({"value"})})
      .Function<&Find>("Find", {"name"})
      .Function<&FindWithTag>("FindWithTag", {"tag"})
      .Function<&FindObjectsWithTag>("FindGameObjectsWithTag", {"tag"})
      .Function<&CreateObject>("CreateObject", {"name"})
      .Function<&Destroy>("Destroy", {"obj"});

  e.Enum<engine::RuntimePlatform>("RuntimePlatform", {{"OSXPlayer", engine::RuntimePlatform::OSXPlayer},
                                                      {"WindowsPlayer", engine::RuntimePlatform::WindowsPlayer},
                                                      {"IPhonePlayer", engine::RuntimePlatform::IPhonePlayer},
                                                      {"Android", engine::RuntimePlatform::Android},
                                                      {"LinuxPlayer", engine::RuntimePlatform::LinuxPlayer},
                                                      {"WebGLPlayer", engine::RuntimePlatform::WebGLPlayer}});

  // An empty type that only serves as the class's C++ identity: everything in Time is static and
  // no constructor is bound, so a script has no way here to make one.
  struct TimeTag {};
  e.Class<TimeTag>("Time")
      .StaticReadOnly<&TimeNow>("time")
      .StaticReadOnly<&UnscaledTime>("unscaledTime")
      .StaticReadOnly<&DeltaTime>("deltaTime")
      .StaticReadOnly<&UnscaledDeltaTime>("unscaledDeltaTime")
      .StaticProperty<&FixedDeltaTime, &SetFixedDeltaTime>("fixedDeltaTime")
      .StaticReadOnly<&FixedTime>("fixedTime")
      .StaticReadOnly<&FrameCount>("frameCount")
      .StaticProperty<&TimeScale, &SetTimeScale>("timeScale")
      .StaticReadOnly<&Realtime>("realtimeSinceStartup");

  struct ApplicationTag {};
  e.Class<ApplicationTag>("Application")
      .StaticReadOnly<&Platform>("platform")
      .StaticReadOnly<&IsFocused>("isFocused")
      .StaticReadOnly<&IsBatchMode>("isBatchMode")
      .StaticReadOnly<&Version>("version")
      .StaticReadOnly<&DataPath>("persistentDataPath")
      .StaticReadOnly<&PackagePath>("streamingAssetsPath")
      .StaticMethod<&Quit>("Quit");

  RegisterEngineScene(e);

  // The base is bound before the classes that name it: Asset comes ahead of TextAsset,
  // TemplateAsset and ArchiveManifest.
  e.Class<engine::Asset, engine::Object>("Asset").Property<&AssetName>("name");
  e.Class<engine::TextAsset, engine::Asset>("TextAsset").Property<&AssetText>("text").Property<&AssetBytes>("bytes");
  e.Class<engine::TemplateAsset, engine::Asset>("TemplateAsset").Property<&TemplateText>("text");
  using engine::Component;
  using engine::SceneObject;
  // The builder is made from the full name engine.Object and not through e.Class. The three
  // signatures mirror the branches of Instantiate, and the template form leaves out
  // worldPositionStays because that branch ignores it.
  ClassBuilder<engine::Object>(e.L(), "engine.Object")
      .RawStatic(
          "Instantiate", &Instantiate,
          {Signature::As<SceneObject&(const engine::TemplateAsset&, std::optional<OneOf<SceneObject, Component>>)>(
               {"template", "parent"}),
           Signature::As<SceneObject&(const SceneObject&, std::optional<OneOf<SceneObject, Component>>,
                                      std::optional<bool>)>({"original", "parent", "worldPositionStays"}),
           Signature::As<Component&(const Component&, std::optional<OneOf<SceneObject, Component>>,
                                    std::optional<bool>)>({"original", "parent", "worldPositionStays"})});
  // Method takes a free function, whose first parameter is then the object, as well as a member
  // function.
  e.Class<engine::ArchiveManifest, engine::Asset>("ArchiveManifest")
      .Method<&ManifestArchives>("GetAllAssetBundles")
      .Method<&engine::ArchiveManifest::GetAllDependencies>("GetAllDependencies", {"archive"});
  // No base is named, so an archive is not an Asset to scripts and gets no name property here.
  e.Class<engine::Archive>("Archive")
      .Method<&ArchiveNames>("GetAllAssetNames")
      .Method<&ArchiveLoad>("LoadAsset", {"name"})
      .Method<&engine::Archive::Contains>("Contains", {"name"})
      .Method<&engine::Archive::Unload>("Unload");

  RegisterEngineRendering(e);
  RegisterEngineUI(e);
  RegisterEngineDrawing(e);
  RegisterEnginePhysics(e);
  RegisterEngineTweens(e);
}

}  // namespace script
