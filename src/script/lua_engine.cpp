// The engine as scripts see it: the table `engine`, with the log, the clocks, the running
// application and scene objects.
#include "script/lua_engine.h"

#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Archive.h"
#include "engine/TextAsset.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "script/Binder.h"

namespace script {

namespace {

engine::Engine& E() { return engine::Engine::Current(); }

std::string Traceback(lua_State* L) {
  luaL_traceback(L, L, nullptr, 1);
  std::string trace = lua_tostring(L, -1);
  lua_pop(L, 1);
  return trace;
}

// Errors a script reports through the log carry the script's traceback as their stack trace.
template <engine::LogKind Kind>
int LogAt(lua_State* L) {
  std::string text = JoinedArguments(L, " ");  // a log call's arguments, joined by blanks
  const bool traced = Kind == engine::LogKind::Error || Kind == engine::LogKind::Exception;
  E().log().Write(Kind, std::move(text), traced ? Traceback(L) : std::string());
  return 0;
}

int IsNone(lua_State* L) {
  lua_pushboolean(L, script::IsNone(L, 1));
  return 1;
}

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
std::string DataPath() { return E().paths().persistentDataPath(); }
std::string PackagePath() { return E().paths().streamingAssetsPath(); }

engine::SceneObject* Find(const std::string& name) { return E().scene().Find(name); }
engine::SceneObject* FindWithTag(const std::string& tag) { return E().scene().FindWithTag(tag); }
engine::SceneObject& CreateObject(std::optional<std::string> name) {
  return E().scene().CreateObject(name.value_or("SceneObject"));
}
void Destroy(engine::SceneObject& o) { o.scene().Destroy(&o); }
std::string Name(const engine::SceneObject& o) { return o.name(); }
void SetName(engine::SceneObject& o, std::string name) { o.SetName(std::move(name)); }
std::string Tag(const engine::SceneObject& o) { return o.tag(); }
void SetTag(engine::SceneObject& o, std::string tag) { o.SetTag(std::move(tag)); }
bool ActiveSelf(const engine::SceneObject& o) { return o.activeSelf(); }
bool ActiveInHierarchy(const engine::SceneObject& o) { return o.activeInHierarchy(); }
void SetActive(engine::SceneObject& o, bool active) { o.SetActive(active); }
engine::SceneObject* Parent(const engine::SceneObject& o) { return o.parent(); }
void SetParent(engine::SceneObject& o, engine::SceneObject* parent) { o.SetParent(parent); }
int64_t ChildCount(const engine::SceneObject& o) { return static_cast<int64_t>(o.childCount()); }
engine::SceneObject* GetChild(const engine::SceneObject& o, int64_t i) {
  return i < 0 ? nullptr : o.GetChild(static_cast<size_t>(i));
}

std::string AssetName(const engine::Asset& a) { return a.name(); }
std::string AssetText(const engine::TextAsset& a) { return a.text(); }
script::Bytes AssetBytes(const engine::TextAsset& a) { return a.bytes(); }
std::vector<std::string> ArchiveNames(const engine::Archive& a) { return a.GetAllAssetNames(); }
engine::Asset* ArchiveLoad(engine::Archive& a, const std::string& name) { return a.LoadAsset(name); }

std::string Vector2Text(const engine::Vector2& v) { return fmt::format("({}, {})", v.x, v.y); }
std::string Vector3Text(const engine::Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

}  // namespace

void RegisterEngine(State& state) {
  Binder e = Binder(state).Namespace("engine");
  e.RawFunction("Log", &LogAt<engine::LogKind::Log>)
      .RawFunction("LogWarning", &LogAt<engine::LogKind::Warning>)
      .RawFunction("LogError", &LogAt<engine::LogKind::Error>)
      .RawFunction("LogAssert", &LogAt<engine::LogKind::Assert>)
      .RawFunction("LogException", &LogAt<engine::LogKind::Exception>)
      .RawFunction("IsNone", &IsNone)
      .Function<&Find>("Find")
      .Function<&FindWithTag>("FindWithTag")
      .Function<&CreateObject>("CreateObject")
      .Function<&Destroy>("Destroy");

  e.Enum<engine::RuntimePlatform>("RuntimePlatform", {{"OSXPlayer", engine::RuntimePlatform::OSXPlayer},
                                                      {"WindowsPlayer", engine::RuntimePlatform::WindowsPlayer},
                                                      {"IPhonePlayer", engine::RuntimePlatform::IPhonePlayer},
                                                      {"Android", engine::RuntimePlatform::Android},
                                                      {"LinuxPlayer", engine::RuntimePlatform::LinuxPlayer},
                                                      {"WebGLPlayer", engine::RuntimePlatform::WebGLPlayer}});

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
      .StaticReadOnly<&DataPath>("persistentDataPath")
      .StaticReadOnly<&PackagePath>("streamingAssetsPath")
      .StaticMethod<&Quit>("Quit");

  e.Class<engine::SceneObject>("SceneObject")
      .Property<&Name, &SetName>("name")
      .Property<&Tag, &SetTag>("tag")
      .Property<&ActiveSelf>("activeSelf")
      .Property<&ActiveInHierarchy>("activeInHierarchy")
      .Property<&Parent>("parent")
      .Property<&ChildCount>("childCount")
      .Method<&SetActive>("SetActive")
      .Method<&SetParent>("SetParent")
      .Method<&GetChild>("GetChild");
  e.Class<engine::Component>("Component");

  e.ValueType<engine::Vector2>("Vector2")
      .Constructor<>()
      .Constructor<float, float>()
      .Field<&engine::Vector2::x>("x")
      .Field<&engine::Vector2::y>("y")
      .Meta<&Vector2Text>("__tostring");
  e.ValueType<engine::Vector3>("Vector3")
      .Constructor<>()
      .Constructor<float, float, float>()
      .Field<&engine::Vector3::x>("x")
      .Field<&engine::Vector3::y>("y")
      .Field<&engine::Vector3::z>("z")
      .Meta<&Vector3Text>("__tostring");

  e.Class<engine::Asset>("Asset").Property<&AssetName>("name");
  e.Class<engine::TextAsset, engine::Asset>("TextAsset").Property<&AssetText>("text").Property<&AssetBytes>("bytes");
  e.Class<engine::Archive>("Archive")
      .Method<&ArchiveNames>("GetAllAssetNames")
      .Method<&ArchiveLoad>("LoadAsset")
      .Method<&engine::Archive::Contains>("Contains")
      .Method<&engine::Archive::Unload>("Unload");
}

}  // namespace script
