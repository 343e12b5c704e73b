// The template readers of the engine's own components (Templates registers them).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/PlaneCollider.h"
#include "engine/RainEffect.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/TrailRenderer.h"

namespace engine {

namespace {

using nlohmann::json;
using Context = Templates::Context;

// "material": a shader name, or {"shader": name, "color": [...], "texture": "a:b", "ints": {"_type": 3}}.
void ReadMaterial(Renderer& r, const json& fields, const Context& c) {
  // Without the key the renderer keeps whatever material it already has.
  if (!fields.contains("material")) return;
  const json& m = fields.at("material");
  // Shared by the string and the object form. The code after c.Fail, here and in the other
  // readers, counts on it not returning: otherwise a null shader would reach the Material.
  auto shaderNamed = [&](const std::string& name) {
    auto shader = Shader::Find(name);
    if (!shader) c.Fail("no shader \"" + name + "\"");
    return shader;
  };
  if (m.is_string()) {
    r.SetMaterial(std::make_shared<Material>(shaderNamed(m.get<std::string>())));
    return;
  }
  if (!m.is_object()) c.Fail("\"material\" is a shader name or an object");
  const TemplateFields f(m, c);
  // The object form may leave the shader out and then gets "Sprites/Default"; the string form
  // always names one.
  auto material = std::make_shared<Material>(shaderNamed(f.Text("shader", "Sprites/Default")));
  material->SetColor(f.Colour("color", Color::white()));
  if (f.Has("texture")) material->SetMainTexture(c.TextureNamed(f.Text("texture", "")));
  if (f.Has("ints")) {
    const json& ints = m.at("ints");
    if (!ints.is_object()) c.Fail("\"ints\" is an object of whole numbers");
    for (const auto& [key, value] : ints.items()) {
      // A number written as 3.0 is a floating-point value to the JSON library and is refused, as
      // is the string "3".
      if (!value.is_number_integer()) c.Fail("\"ints\"." + key + " must be a whole number");
      material->SetInt(key, value.get<int>());
    }
  }
  r.SetMaterial(material);
}

// The sprite, mesh, line, trail and rain readers all call this, so "material" and "sortingOrder"
// mean the same in each, and a new shared renderer field belongs here.
void ReadRenderer(Renderer& r, const json& fields, const Context& c) {
  ReadMaterial(r, fields, c);
  r.SetSortingOrder(TemplateFields(fields, c).Integer("sortingOrder", 0));
}

// A field left out gets the default written beside it, so an empty object gives a perspective
// camera with a 60 degree field of view that covers its whole target.
void ReadCamera(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  Camera& cam = o.AddComponent<Camera>();
  cam.SetOrthographic(f.Bool("orthographic", false));
  // Half the height of the view in world units: the default 5 shows 10 units from bottom to top.
  cam.SetOrthographicSize(f.Number("orthographicSize", 5));
  cam.SetFieldOfView(f.Number("fieldOfView", 60));
  cam.SetNearClipPlane(f.Number("nearClipPlane", 0.3f));
  cam.SetFarClipPlane(f.Number("farClipPlane", 1000));
  cam.SetDepth(f.Number("depth", 0));
  cam.SetRect(f.Rectangle("rect", {0, 0, 1, 1}));
  // The default is read back from the new camera, so the colour is not repeated here.
  cam.SetBackgroundColor(f.Colour("backgroundColor", cam.backgroundColor()));
  // The mask is read as a signed number and reinterpreted as bits, so -1 in a template becomes
  // 0xFFFFFFFF, every bit set. Left out, the camera's own mask stands.
  if (f.Has("cullingMask")) cam.SetCullingMask(static_cast<uint32_t>(f.Integer("cullingMask", -1)));
  // Matched exactly, case included; any other text is a failure and not silently the default.
  const std::string clear = f.Text("clearFlags", "SolidColor");
  if (clear == "SolidColor") {
    cam.SetClearFlags(CameraClearFlags::SolidColor);
  } else if (clear == "Depth") {
    cam.SetClearFlags(CameraClearFlags::Depth);
  } else if (clear == "Nothing") {
    cam.SetClearFlags(CameraClearFlags::Nothing);
  } else if (clear == "Skybox") {
    cam.SetClearFlags(CameraClearFlags::Skybox);
  } else {
    c.Fail("\"clearFlags\" is SolidColor, Skybox, Depth or Nothing");
  }
}

// "sprite": as TemplateFields::SpriteField reads it.
void ReadSprite(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
  ReadRenderer(r, fields, c);
  r.SetColor(f.Colour("color", Color::white()));
  r.SetFlipX(f.Bool("flipX", false));
  r.SetFlipY(f.Bool("flipY", false));
  // With no sprite to show for the field, the renderer is left as it was created.
  if (auto sprite = f.SpriteField("sprite")) r.SetSprite(std::move(sprite));
}

void ReadMeshFilter(SceneObject& o, const json& fields, const Context& c) {
  auto mesh = std::make_shared<Mesh>();
  // Reads one flat list of numbers and checks that it divides into groups of `width`: 7 numbers
  // for "vertices" leave a remainder of 1 and fail. A missing key gives an empty list, which
  // passes.
  auto list = [&](const char* key, size_t width) {
    std::vector<float> out;
    if (!fields.contains(key)) return out;
    const json& v = fields.at(key);
    if (!v.is_array()) c.Fail(std::string("\"") + key + "\" is a list of numbers");
    for (const json& n : v) {
      if (!n.is_number()) c.Fail(std::string("\"") + key + "\" is a list of numbers");
      out.push_back(n.get<float>());
    }
    if (out.size() % width != 0) c.Fail(std::string("\"") + key + "\" needs " + std::to_string(width) + " numbers each");
    return out;
  };
  const std::vector<float> v = list("vertices", 3), uv = list("uv", 2), colors = list("colors", 4), tri = list("triangles", 3);
  std::vector<Vector3> vertices;
  // Stepping by 3 cannot run past the end, since the list's length was checked to be a multiple of
  // 3; the uv and colour loops rely on the same check with 2 and 4.
  for (size_t i = 0; i < v.size(); i += 3) vertices.push_back({v[i], v[i + 1], v[i + 2]});
  mesh->SetVertices(std::move(vertices));
  // A std::invalid_argument thrown while the uvs, colours or triangles are set is reported through
  // c.Fail, like the template's other mistakes.
  try {
    std::vector<Vector2> uvs;
    for (size_t i = 0; i < uv.size(); i += 2) uvs.push_back({uv[i], uv[i + 1]});
    mesh->SetUV(std::move(uvs));
    std::vector<Color> cs;
    for (size_t i = 0; i < colors.size(); i += 4) cs.push_back({colors[i], colors[i + 1], colors[i + 2], colors[i + 3]});
    mesh->SetColors(std::move(cs));
    std::vector<int> indices;
    // The list helper reads every number as a float, which holds whole numbers exactly up to
    // 16777216; the cast then drops a fraction, so 2.9 becomes index 2.
    for (float n : tri) indices.push_back(static_cast<int>(n));
    mesh->SetTriangles(std::move(indices));
  } catch (const std::invalid_argument& e) {
    c.Fail(e.what());
  }
  // Added last, so the object only receives a mesh whose lists have been accepted.
  o.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
}

void ReadMeshRenderer(SceneObject& o, const json& fields, const Context& c) {
  ReadRenderer(o.AddComponent<MeshRenderer>(), fields, c);
}

void ReadLine(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  LineRenderer& r = o.AddComponent<LineRenderer>();
  ReadRenderer(r, fields, c);
  r.SetStartWidth(f.Number("startWidth", 1));
  r.SetEndWidth(f.Number("endWidth", r.startWidth()));
  r.SetStartColor(f.Colour("startColor", Color::white()));
  r.SetEndColor(f.Colour("endColor", r.startColor()));
  r.SetNumCapVertices(f.Integer("numCapVertices", 0));
  r.SetUseWorldSpace(f.Bool("useWorldSpace", true));
  r.SetLoop(f.Bool("loop", false));
  if (f.Has("positions")) {
    const json& list = fields.at("positions");
    if (!list.is_array()) c.Fail("\"positions\" is a list of [x, y, z]");
    std::vector<Vector3> points;
    for (size_t i = 0; i < list.size(); ++i) {
      // Vec3 reads a field by its key, so each bare [x, y, z] is wrapped in a one-field object,
      // and points get the same parsing as any other vector.
      const json one = json{{"p", list[i]}};
      points.push_back(TemplateFields(one, c).Vec3("p", {}));
    }
    r.SetPositions(std::move(points));
  }
}

void ReadTrail(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  TrailRenderer& r = o.AddComponent<TrailRenderer>();
  ReadRenderer(r, fields, c);
  r.SetTime(f.Number("time", 5));
  r.SetStartWidth(f.Number("startWidth", 1));
  // Unlike a line's, a trail's end width does not follow its start: by default it tapers from 1 to
  // 0. Only the end colour falls back to the start colour.
  r.SetEndWidth(f.Number("endWidth", 0));
  r.SetStartColor(f.Colour("startColor", Color::white()));
  r.SetEndColor(f.Colour("endColor", r.startColor()));
  r.SetMinVertexDistance(f.Number("minVertexDistance", 0.1f));
  r.SetNumCapVertices(f.Integer("numCapVertices", 0));
  r.SetEmitting(f.Bool("emitting", true));
}

void ReadBox(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  BoxCollider& b = o.AddComponent<BoxCollider>();
  // With both fields left out the box is a unit cube, reaching from -0.5 to 0.5 on each axis of
  // the object's space.
  b.SetCenter(f.Vec3("center", Vector3::zero()));
  b.SetSize(f.Vec3("size", Vector3::one()));
}

void ReadPlane(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  PlaneCollider& p = o.AddComponent<PlaneCollider>();
  p.SetCenter(f.Vec3("center", Vector3::zero()));
  // A normal the collider refuses with std::invalid_argument becomes a template failure.
  try {
    p.SetNormal(f.Vec3("normal", Vector3::up()));
  } catch (const std::invalid_argument& e) {
    c.Fail(e.what());
  }
  p.SetSize(f.Vec2("size", {10, 10}));
}

void ReadRain(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  RainEffect& r = o.AddComponent<RainEffect>();
  ReadRenderer(r, fields, c);
  // From here on each default is the component's present value, so RainEffect alone decides the
  // defaults and a template overrides just the fields it gives.
  r.SetIntensity(f.Number("intensity", r.intensity()));
  r.SetWindSpeedRange(f.Vec3("windSpeedRange", r.windSpeedRange()));
  r.SetWindChangeInterval(f.Vec2("windChangeInterval", r.windChangeInterval()));
  r.SetArea(f.Vec3("area", r.area()));
  r.SetMaxDrops(f.Integer("maxDrops", r.maxDrops()));
  r.SetFallSpeed(f.Number("fallSpeed", r.fallSpeed()));
  r.SetColor(f.Colour("color", r.color()));
}

}  // namespace

// The strings are the component names that templates use, so renaming one breaks the templates
// that hold it. A reader in this file has no effect until it is listed here.
void AddEngineTemplateReaders(Templates& t) {
  t.AddReader("Camera", &ReadCamera);
  t.AddReader("SpriteRenderer", &ReadSprite);
  t.AddReader("MeshFilter", &ReadMeshFilter);
  t.AddReader("MeshRenderer", &ReadMeshRenderer);
  t.AddReader("LineRenderer", &ReadLine);
  t.AddReader("TrailRenderer", &ReadTrail);
  t.AddReader("BoxCollider", &ReadBox);
  t.AddReader("PlaneCollider", &ReadPlane);
  t.AddReader("RainEffect", &ReadRain);
}

}  // namespace engine
