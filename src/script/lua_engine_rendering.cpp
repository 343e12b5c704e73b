// Textures, render targets, sprites, materials, shaders, renderers and cameras as scripts
// see them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/RenderTarget.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "script/ComponentTypes.h"
#include "script/lua_engine_parts.h"

namespace script {

namespace {

using engine::Camera;
using engine::Color;
using engine::Material;
using engine::Rect;
using engine::RenderTarget;
using engine::Shader;
using engine::Sprite;
using engine::Texture;
using engine::Vector2;
using engine::Vector3;

// Exposes textures, render targets, sprites, materials, shaders, renderers and cameras to scripts.
// Free functions adapt the engine's methods, and RegisterEngineRendering binds them under their
// script names. Beyond plain forwarding, some fill in defaults for omitted arguments, and three
// work on the Lua stack themselves to choose between overloads. Textures, sprites, materials and
// render targets are handed over as shared pointers, while cameras go out as raw pointers. The
// active render target and blits belong to the current engine's graphics object, which is looked
// up on each call.
engine::Graphics& G() { return engine::Engine::Current().graphics(); }

// Texture2D
int Width(const Texture& t) { return t.width(); }
int Height(const Texture& t) { return t.height(); }
engine::TextureFormat Format(const Texture& t) { return t.format(); }
std::string TextureName(const Texture& t) { return t.name(); }
engine::FilterMode Filter(const Texture& t) { return t.filterMode(); }
void SetFilter(Texture& t, engine::FilterMode m) { t.SetFilterMode(m); }
engine::TextureWrapMode WrapMode(const Texture& t) { return t.wrapMode(); }
void SetWrapMode(Texture& t, engine::TextureWrapMode m) { t.SetWrapMode(m); }
// Both optional flags are accepted so that calls which pass them still match, but neither changes
// what happens: the texture's Apply runs the same way with or without them.
void Apply(Texture& t, std::optional<bool> /*updateMipmaps*/, std::optional<bool> /*makeNoLongerReadable*/) { t.Apply(); }
// The result is the texture's own report of whether the bytes were loaded, so scripts can test it.
// The optional flag is accepted and has no effect.
bool LoadImage(Texture& t, const Bytes& bytes, std::optional<bool> /*markNonReadable*/) { return t.LoadImage(bytes); }
Bytes EncodeToPNG(const Texture& t) { return t.EncodeToPNG(); }
// The rectangle selects what is read, and x and y are passed on as the place in the texture where
// it goes. The mipmap flag is accepted and has no effect.
void ReadPixels(Texture& t, const Rect& source, int x, int y, std::optional<bool> /*recalculateMipmaps*/) {
  t.ReadPixels(source, x, y);
}
// An omitted format keeps the present one. It is read from the texture while the arguments are
// evaluated, before Reinitialize runs, so it is still the old texture's format. The trailing bool
// is accepted and has no effect. Scripts reach this function under two names, Reinitialize and
// Resize, so a change here alters both.
void Reinitialize(Texture& t, int w, int h, std::optional<engine::TextureFormat> format, std::optional<bool>) {
  t.Reinitialize(w, h, format.value_or(t.format()));
}
Bytes RawData(const Texture& t) { return t.GetRawTextureData(); }
void LoadRawData(Texture& t, const Bytes& data) { t.LoadRawTextureData(data); }
std::vector<engine::Color32> GetPixels32(const Texture& t) { return t.GetPixels32(); }
void SetPixels32(Texture& t, const std::vector<engine::Color32>& colors) { t.SetPixels32(colors); }

// GetPixels() or GetPixels(x, y, width, height).
int GetPixels(lua_State* L) {
  // The texture itself sits at stack index 1, so script arguments start at index 2.
  const Texture& t = Stack<Texture>::Get(L, 1);
  // A stack holding just the texture means the call had no arguments, and the whole image is
  // returned. One argument or more selects the block form below, which then reads all four
  // integers, even if the script passed fewer.
  if (lua_gettop(L) <= 1) return Stack<std::vector<Color>>::Push(L, t.GetPixels());
  const int x = Stack<int>::Get(L, 2), y = Stack<int>::Get(L, 3), w = Stack<int>::Get(L, 4), h = Stack<int>::Get(L, 5);
  // The value returned from Push is handed to Lua as the number of results, so it must be passed
  // on through Guard unchanged. The four integers are read before Guard is entered, leaving just
  // the engine call and the push inside it.
  return Guard(L, [&] { return Stack<std::vector<Color>>::Push(L, t.GetPixels(x, y, w, h)); });
}

// SetPixels(colors) or SetPixels(x, y, width, height, colors).
int SetPixels(lua_State* L) {
  Texture& t = Stack<Texture>::Get(L, 1);
  // The count includes the texture, so SetPixels(colors) gives 2 and the block form gives 6. A
  // call with no arguments gives 1 and also comes here, where reading index 2 has to deal with the
  // absent value.
  if (lua_gettop(L) <= 2) {
    const std::vector<Color> colors = Stack<std::vector<Color>>::Get(L, 2);
    // The colors are captured by reference, which works because the lambda runs before this
    // function returns. Its 0 tells Lua that no values come back.
    return Guard(L, [&] {
      t.SetPixels(colors);
      return 0;
    });
  }
  const int x = Stack<int>::Get(L, 2), y = Stack<int>::Get(L, 3), w = Stack<int>::Get(L, 4), h = Stack<int>::Get(L, 5);
  // In the block form the colors come last: index 1 is the texture, 2 to 5 are x, y, width and
  // height, and 6 is the list. Moving a parameter means changing these indices and the signature
  // given at registration together.
  const std::vector<Color> colors = Stack<std::vector<Color>>::Get(L, 6);
  return Guard(L, [&] {
    t.SetPixels(x, y, w, h, colors);
    return 0;
  });
}

// RenderTexture
int RtWidth(const RenderTarget& r) { return r.width(); }
int RtHeight(const RenderTarget& r) { return r.height(); }
int RtDepth(const RenderTarget& r) { return r.depth(); }
std::string RtName(const RenderTarget& r) { return r.name(); }
void SetRtName(RenderTarget& r, std::string name) { r.SetName(std::move(name)); }
std::shared_ptr<RenderTarget> Active() { return G().activeRenderTarget(); }
// The active target is one setting of the graphics object, shared by everything that draws through
// it. A script that switches it for its own work should read the old value through Active first
// and set it again afterwards.
void SetActive(std::shared_ptr<RenderTarget> rt) { G().SetActiveRenderTarget(std::move(rt)); }
// Each call builds a new target; there is no pool, so asking twice for the same size gives two
// separate objects. An omitted depth becomes 0.
std::shared_ptr<RenderTarget> GetTemporary(int w, int h, std::optional<int> depth) {
  return std::make_shared<RenderTarget>(w, h, depth.value_or(0));
}
// Releases what the target holds but not the object itself, which lives on for as long as a shared
// pointer to it remains. A null target is ignored, so releasing nothing is harmless.
void ReleaseTemporary(const std::shared_ptr<RenderTarget>& rt) {
  if (rt) rt->Release();
}
void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTarget>& dest) {
  // Both pointers are dereferenced below, so a missing one is turned into an exception here. That
  // also means a null destination is refused rather than taken to mean the screen.
  if (!source || !dest) throw std::invalid_argument("Graphics.Blit needs a texture and a render texture");
  G().Blit(*source, *dest);
}

// Sprite
std::shared_ptr<Sprite> CreateSprite(std::shared_ptr<Texture> texture, const Rect& rect, std::optional<Vector2> pivot,
                                     std::optional<float> pixelsPerUnit, std::optional<int> /*extrude*/,
                                     std::optional<int> /*meshType*/, std::optional<engine::Vector4> border) {
  // With just a texture and a rectangle, the pivot is (0.5, 0.5), the scale is 100 pixels per unit
  // and the border is a default Vector4. The extrude and mesh type arguments are not used, but
  // they hold their places: the border is the seventh argument, so a script that wants one must
  // fill or skip the fifth and sixth.
  return Sprite::Create(std::move(texture), rect, pivot.value_or(Vector2{0.5f, 0.5f}), pixelsPerUnit.value_or(100.0f),
                        border.value_or(engine::Vector4{}));
}
std::shared_ptr<Texture> SpriteTexture(const Sprite& s) { return s.texture(); }
Rect SpriteRect(const Sprite& s) { return s.rect(); }
Vector2 SpritePivot(const Sprite& s) { return s.pivot(); }
float SpritePixelsPerUnit(const Sprite& s) { return s.pixelsPerUnit(); }
engine::Vector4 SpriteBorder(const Sprite& s) { return s.border(); }
std::string SpriteName(const Sprite& s) { return s.name(); }
void SetSpriteName(Sprite& s, std::string name) { s.SetName(std::move(name)); }

// Shader and Material
std::string ShaderName(const Shader& s) { return s.name(); }

// Material(shader) or Material(material).
int NewMaterial(lua_State* L) {
  // The overload is chosen by the type of the first argument, not by the count, since both forms
  // take one. Whatever is not a Material is read as a shader below.
  if (Is<Material>(L, 1)) {
    const Material& source = Stack<Material>::Get(L, 1);
    // The copy constructor makes a new Material, so the script gets an object of its own and not a
    // second reference to the source.
    return Stack<std::shared_ptr<Material>>::Push(L, std::make_shared<Material>(source));
  }
  std::shared_ptr<Shader> shader = Stack<std::shared_ptr<Shader>>::Get(L, 1);
  // Building from a shader runs inside Guard, with the shader pointer already taken from the stack
  // and kept alive by the local variable.
  return Guard(L, [&] { return Stack<std::shared_ptr<Material>>::Push(L, std::make_shared<Material>(shader)); });
}
std::shared_ptr<Shader> MaterialShader(const Material& m) { return m.shader(); }
void SetMaterialShader(Material& m, std::shared_ptr<Shader> s) { m.SetShader(std::move(s)); }
Color MaterialColor(const Material& m) { return m.color(); }
void SetMaterialColor(Material& m, const Color& c) { m.SetColor(c); }
std::shared_ptr<Texture> MainTexture(const Material& m) { return m.mainTexture(); }
void SetMainTexture(Material& m, std::shared_ptr<Texture> t) { m.SetMainTexture(std::move(t)); }
std::string MaterialName(const Material& m) { return m.name(); }
void SetMaterialName(Material& m, std::string name) { m.SetName(std::move(name)); }
int RenderQueue(const Material& m) { return m.renderQueue(); }
void SetRenderQueue(Material& m, int q) { m.SetRenderQueue(q); }
int GetInt(const Material& m, const std::string& name) { return m.GetInt(name); }
void SetInt(Material& m, const std::string& name, int v) { m.SetInt(name, v); }
float GetFloat(const Material& m, const std::string& name) { return m.GetFloat(name); }
void SetFloat(Material& m, const std::string& name, float v) { m.SetFloat(name, v); }
Color GetColor(const Material& m, const std::string& name) { return m.GetColor(name); }
void SetColor(Material& m, const std::string& name, const Color& c) { m.SetColor(name, c); }
bool HasProperty(const Material& m, const std::string& name) { return m.HasProperty(name); }
// "_MainTex" is the one name that leads to a texture, the same one that the mainTexture property
// returns. Another name, such as "_BumpMap", gives null.
std::shared_ptr<Texture> GetTexture(const Material& m, const std::string& name) {
  return name == "_MainTex" ? m.mainTexture() : nullptr;
}
// Mirrors GetTexture: "_MainTex" sets the main texture, and another name leaves the material as it
// was, without an error.
void SetTexture(Material& m, const std::string& name, std::shared_ptr<Texture> t) {
  if (name == "_MainTex") m.SetMainTexture(std::move(t));
}

// Renderers
std::shared_ptr<Material> RendererMaterial(const engine::Renderer& r) { return r.material(); }
void SetRendererMaterial(engine::Renderer& r, std::shared_ptr<Material> m) { r.SetMaterial(std::move(m)); }
int SortingOrder(const engine::Renderer& r) { return r.sortingOrder(); }
void SetSortingOrder(engine::Renderer& r, int order) { r.SetSortingOrder(order); }
std::shared_ptr<Sprite> SpriteOf(const engine::SpriteRenderer& r) { return r.sprite(); }
void SetSpriteOf(engine::SpriteRenderer& r, std::shared_ptr<Sprite> s) { r.SetSprite(std::move(s)); }
Color SpriteColor(const engine::SpriteRenderer& r) { return r.color(); }
void SetSpriteColor(engine::SpriteRenderer& r, const Color& c) { r.SetColor(c); }
bool FlipX(const engine::SpriteRenderer& r) { return r.flipX(); }
void SetFlipX(engine::SpriteRenderer& r, bool f) { r.SetFlipX(f); }
bool FlipY(const engine::SpriteRenderer& r) { return r.flipY(); }
void SetFlipY(engine::SpriteRenderer& r, bool f) { r.SetFlipY(f); }

// Camera
bool Orthographic(const Camera& c) { return c.orthographic(); }
void SetOrthographic(Camera& c, bool o) { c.SetOrthographic(o); }
float OrthographicSize(const Camera& c) { return c.orthographicSize(); }
void SetOrthographicSize(Camera& c, float s) { c.SetOrthographicSize(s); }
float FieldOfView(const Camera& c) { return c.fieldOfView(); }
void SetFieldOfView(Camera& c, float f) { c.SetFieldOfView(f); }
float Near(const Camera& c) { return c.nearClipPlane(); }
void SetNear(Camera& c, float d) { c.SetNearClipPlane(d); }
float Far(const Camera& c) { return c.farClipPlane(); }
void SetFar(Camera& c, float d) { c.SetFarClipPlane(d); }
float Depth(const Camera& c) { return c.depth(); }
void SetDepth(Camera& c, float d) { c.SetDepth(d); }
Rect CameraRect(const Camera& c) { return c.rect(); }
void SetCameraRect(Camera& c, const Rect& r) { c.SetRect(r); }
Rect PixelRect(const Camera& c) { return c.pixelRect(); }
int PixelWidth(const Camera& c) { return c.pixelWidth(); }
int PixelHeight(const Camera& c) { return c.pixelHeight(); }
float Aspect(const Camera& c) { return c.aspect(); }
engine::CameraClearFlags ClearFlags(const Camera& c) { return c.clearFlags(); }
void SetClearFlags(Camera& c, engine::CameraClearFlags f) { c.SetClearFlags(f); }
Color Background(const Camera& c) { return c.backgroundColor(); }
void SetBackground(Camera& c, const Color& b) { c.SetBackgroundColor(b); }
// The cast to int32_t makes a mask with the top bit set negative. A mask of all 32 bits reads as
// -1 in a script, not as 4294967295.
int64_t CullingMask(const Camera& c) { return static_cast<int32_t>(c.cullingMask()); }
// Keeps the low 32 bits, so both -1 and 4294967295 set every layer bit. A value read through
// CullingMask therefore comes back as the same mask when a script assigns it again.
void SetCullingMask(Camera& c, int64_t mask) { c.SetCullingMask(static_cast<uint32_t>(mask)); }
std::shared_ptr<RenderTarget> Target(const Camera& c) { return c.targetTexture(); }
void SetTarget(Camera& c, std::shared_ptr<RenderTarget> t) { c.SetTargetTexture(std::move(t)); }
Camera* MainCamera() { return Camera::main(); }
std::vector<Camera*> AllCameras() { return Camera::allCameras(); }
// Fetches the full camera list just to take its size, so a script that already has allCameras can
// count that instead.
int AllCamerasCount() { return static_cast<int>(Camera::allCameras().size()); }

}  // namespace

// The order of the blocks matters: a class is bound before those that name it, so textures precede
// sprites and materials, and base classes precede derived ones. A new class belongs after each
// type its signatures mention.
void RegisterEngineRendering(const Binder& e) {
  // ARGB32 is a second name for RGBA32. A texture created with ARGB32 reports the RGBA32 value as
  // its format, and a comparison with either name succeeds, so the two cannot be told apart from a
  // script.
  e.Enum<engine::TextureFormat>("TextureFormat", {{"RGB24", engine::TextureFormat::RGB24},
                                                  {"RGBA32", engine::TextureFormat::RGBA32},
                                                  {"ARGB32", engine::TextureFormat::RGBA32},
                                                  {"RGB565", engine::TextureFormat::RGB565},
                                                  {"ARGB4444", engine::TextureFormat::ARGB4444}});
  e.Enum<engine::FilterMode>("FilterMode", {{"Point", engine::FilterMode::Point},
                                            {"Bilinear", engine::FilterMode::Bilinear},
                                            {"Trilinear", engine::FilterMode::Trilinear}});
  e.Enum<engine::TextureWrapMode>("TextureWrapMode", {{"Repeat", engine::TextureWrapMode::Repeat},
                                                      {"Clamp", engine::TextureWrapMode::Clamp},
                                                      {"Mirror", engine::TextureWrapMode::Mirror}});

  // A texture is built from a width and height, or from those plus a format and a bool. GetPixels
  // and SetPixels read the stack themselves, so the signatures listed for them are written by hand
  // and must be kept in step with the index handling in those functions.
  e.Class<Texture, engine::Asset>("Texture2D")
      .Constructor<int, int>()
      .Constructor<int, int, engine::TextureFormat, bool>()
      .Property<&Width>("width")
      .Property<&Height>("height")
      .Property<&Format>("format")
      .Property<&TextureName>("name")
      .Property<&Filter, &SetFilter>("filterMode")
      .Property<&WrapMode, &SetWrapMode>("wrapMode")
      .Property<&Texture::isReadable>("isReadable")
      .Property<&Texture::mipmapCount>("mipmapCount")
      .Method<&Texture::GetPixel>("GetPixel")
      .Method<&Texture::SetPixel>("SetPixel", {"x", "y", "c"})
      .Method<&Texture::GetPixelBilinear>("GetPixelBilinear", {"u", "v"})
      .RawMethod("GetPixels", &GetPixels,
                 {Signature::As<std::vector<Color>()>(),
                  Signature::As<std::vector<Color>(int, int, int, int)>({"x", "y", "blockWidth", "blockHeight"})})
      .RawMethod("SetPixels", &SetPixels,
                 {Signature::As<void(const std::vector<Color>&)>({"colors"}),
                  Signature::As<void(int, int, int, int, const std::vector<Color>&)>(
                      {"x", "y", "blockWidth", "blockHeight", "colors"})})
      .Method<&GetPixels32>("GetPixels32")
      .Method<&SetPixels32>("SetPixels32", {"colors"})
      .Method<&Apply>("Apply")
      .Method<&LoadImage>("LoadImage")
      .Method<&EncodeToPNG>("EncodeToPNG")
      .Method<&ReadPixels>("ReadPixels")
      .Method<&Reinitialize>("Reinitialize")
      .Method<&Reinitialize>("Resize")
      .Method<&RawData>("GetRawTextureData")
      .Method<&LoadRawData>("LoadRawTextureData", {"data"});

  // The third constructor argument is the depth, as in GetTemporary. The active target is a static
  // property, since it belongs to the graphics object and not to one render texture.
  e.Class<RenderTarget>("RenderTexture")
      .Constructor<int, int>()
      .Constructor<int, int, int>()
      .Property<&RtWidth>("width")
      .Property<&RtHeight>("height")
      .Property<&RtDepth>("depth")
      .Property<&RtName, &SetRtName>("name")
      .Method<&RenderTarget::Create>("Create")
      .Method<&RenderTarget::Release>("Release")
      .Method<&RenderTarget::IsCreated>("IsCreated")
      .StaticProperty<&Active, &SetActive>("active")
      .StaticMethod<&GetTemporary>("GetTemporary", {"width", "height", "depth"})
      .StaticMethod<&ReleaseTemporary>("ReleaseTemporary", {"rt"});
  // An empty type, used so that the Graphics table has a C++ class to be bound to; it carries just
  // the static Blit.
  struct GraphicsTag {};
  e.Class<GraphicsTag>("Graphics").StaticMethod<&Blit>("Blit", {"source", "dest"});

  // No constructor is bound, so scripts make sprites through Create. The name is the one property
  // with a setter; the texture, rectangle, pivot, scale and border are given at creation.
  e.Class<Sprite>("Sprite")
      .StaticMethod<&CreateSprite>("Create")
      .Property<&SpriteTexture>("texture")
      .Property<&SpriteRect>("rect")
      .Property<&SpritePivot>("pivot")
      .Property<&SpritePixelsPerUnit>("pixelsPerUnit")
      .Property<&SpriteBorder>("border")
      .Property<&SpriteName, &SetSpriteName>("name");

  // Scripts get shaders by name through Find, as no constructor is bound, and then pass them to
  // Material.
  e.Class<Shader>("Shader").StaticMethod<&Shader::Find>("Find", {"name"}).Property<&ShaderName>("name");
  // NewMaterial tells its two forms apart at run time, and the two signatures here describe them.
  // A form added to one place must be added to the other.
  e.Class<Material>("Material")
      .RawConstructor(1, &NewMaterial,
                      {Signature::As<Material&(std::shared_ptr<Shader>)>({"shader"}),
                       Signature::As<Material&(const Material&)>({"source"})})
      .Property<&MaterialShader, &SetMaterialShader>("shader")
      .Property<&MaterialColor, &SetMaterialColor>("color")
      .Property<&MainTexture, &SetMainTexture>("mainTexture")
      .Property<&MaterialName, &SetMaterialName>("name")
      .Property<&RenderQueue, &SetRenderQueue>("renderQueue")
      .Method<&GetInt>("GetInt", {"name"})
      .Method<&SetInt>("SetInt", {"name", "v"})
      .Method<&GetFloat>("GetFloat", {"name"})
      .Method<&SetFloat>("SetFloat", {"name", "v"})
      .Method<&GetColor>("GetColor", {"name"})
      .Method<&SetColor>("SetColor", {"name", "c"})
      .Method<&GetTexture>("GetTexture", {"name"})
      .Method<&SetTexture>("SetTexture", {"name", "t"})
      .Method<&HasProperty>("HasProperty", {"name"});

  auto renderer = e.Class<engine::Renderer, engine::Component>("Renderer");
  // Both material and sharedMaterial go to the same getter and setter. Reading material makes no
  // private copy, so changing its color also changes other renderers that hold the same Material;
  // a script that wants its own must build one with Material(material) and assign it.
  renderer.Property<&RendererMaterial, &SetRendererMaterial>("material")
      .Property<&RendererMaterial, &SetRendererMaterial>("sharedMaterial")
      .Property<&SortingOrder, &SetSortingOrder>("sortingOrder");
  RegisterComponentClass<engine::Renderer>(e.L(), renderer, "Renderer");
  // Naming Renderer as the base requires that class to be bound already, which is why it comes
  // just above. The material and sorting order are bound there and not repeated here.
  auto sprite = e.Class<engine::SpriteRenderer, engine::Renderer>("SpriteRenderer");
  sprite.Property<&SpriteOf, &SetSpriteOf>("sprite")
      .Property<&SpriteColor, &SetSpriteColor>("color")
      .Property<&FlipX, &SetFlipX>("flipX")
      .Property<&FlipY, &SetFlipY>("flipY");
  RegisterComponentClass<engine::SpriteRenderer>(e.L(), sprite, "SpriteRenderer");

  // Color is a second name for SolidColor, so both give the same value and compare equal.
  e.Enum<engine::CameraClearFlags>("CameraClearFlags", {{"Skybox", engine::CameraClearFlags::Skybox},
                                                        {"SolidColor", engine::CameraClearFlags::SolidColor},
                                                        {"Color", engine::CameraClearFlags::SolidColor},
                                                        {"Depth", engine::CameraClearFlags::Depth},
                                                        {"Nothing", engine::CameraClearFlags::Nothing}});
  auto camera = e.Class<Camera, engine::Component>("Camera");
  // Properties listed with a single function are read-only: the pixel rectangle, pixel sizes and
  // aspect have no setter here, while the rect property does. The static entries at the end belong
  // to the Camera table and not to one camera.
  camera.Property<&Orthographic, &SetOrthographic>("orthographic")
      .Property<&OrthographicSize, &SetOrthographicSize>("orthographicSize")
      .Property<&FieldOfView, &SetFieldOfView>("fieldOfView")
      .Property<&Near, &SetNear>("nearClipPlane")
      .Property<&Far, &SetFar>("farClipPlane")
      .Property<&Depth, &SetDepth>("depth")
      .Property<&CameraRect, &SetCameraRect>("rect")
      .Property<&PixelRect>("pixelRect")
      .Property<&PixelWidth>("pixelWidth")
      .Property<&PixelHeight>("pixelHeight")
      .Property<&Aspect>("aspect")
      .Property<&ClearFlags, &SetClearFlags>("clearFlags")
      .Property<&Background, &SetBackground>("backgroundColor")
      .Property<&CullingMask, &SetCullingMask>("cullingMask")
      .Property<&Target, &SetTarget>("targetTexture")
      .Method<&Camera::Render>("Render")
      .Method<&Camera::WorldToViewportPoint>("WorldToViewportPoint", {"world"})
      .Method<&Camera::ViewportToWorldPoint>("ViewportToWorldPoint")
      .Method<&Camera::WorldToScreenPoint>("WorldToScreenPoint", {"world"})
      .Method<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint", {"screen"})
      .Method<&Camera::ScreenToViewportPoint>("ScreenToViewportPoint")
      .Method<&Camera::ViewportToScreenPoint>("ViewportToScreenPoint")
      .Method<&Camera::ScreenPointToRay>("ScreenPointToRay", {"screen"})
      .Method<&Camera::ViewportPointToRay>("ViewportPointToRay")
      .StaticReadOnly<&MainCamera>("main")
      .StaticReadOnly<&AllCameras>("allCameras")
      .StaticReadOnly<&AllCamerasCount>("allCamerasCount");
  RegisterComponentClass<Camera>(e.L(), camera, "Camera");
}

}  // namespace script
