// Meshes, lines, trails and rain as scripts see them.
#include <memory>
#include <vector>

#include "engine/LineRenderer.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/RainEffect.h"
#include "engine/TrailRenderer.h"
#include "script/ComponentTypes.h"
#include "script/lua_engine_parts.h"

namespace script {

namespace {

using engine::Color;
using engine::LineRenderer;
using engine::Mesh;
using engine::TrailRenderer;
using engine::Vector2;
using engine::Vector3;

// The getters of the mesh lists return copies, so changing an element of a list leaves the mesh as
// it was. A script has to assign the list back: v = mesh.vertices, v[1] = p, mesh.vertices = v.
std::vector<Vector3> Vertices(const Mesh& m) { return m.vertices(); }
// The list setters take their vector by value because it was built for this one call; moving it on
// spares a second copy of what may be a large list.
void SetVertices(Mesh& m, std::vector<Vector3> v) { m.SetVertices(std::move(v)); }
// The index values pass through as they are. Nothing here shifts them for Lua, whose lists start
// at 1.
std::vector<int> Triangles(const Mesh& m) { return m.triangles(); }
void SetTriangles(Mesh& m, std::vector<int> t) { m.SetTriangles(std::move(t)); }
std::vector<Color> Colors(const Mesh& m) { return m.colors(); }
void SetColors(Mesh& m, std::vector<Color> c) { m.SetColors(std::move(c)); }
std::vector<Vector2> UV(const Mesh& m) { return m.uv(); }
void SetUV(Mesh& m, std::vector<Vector2> uv) { m.SetUV(std::move(uv)); }
int VertexCount(const Mesh& m) { return static_cast<int>(m.vertexCount()); }
// The mesh is handed over as a shared_ptr, so the filter and the script hold the same mesh and
// either may let go of it first. A change made through one holder is seen by the others.
std::shared_ptr<Mesh> FilterMesh(const engine::MeshFilter& f) { return f.mesh(); }
void SetFilterMesh(engine::MeshFilter& f, std::shared_ptr<Mesh> m) { f.SetMesh(std::move(m)); }

int PositionCount(const LineRenderer& l) { return l.positionCount(); }
void SetPositionCount(LineRenderer& l, int n) { l.SetPositionCount(n); }
void SetPositions(LineRenderer& l, std::vector<Vector3> p) { l.SetPositions(std::move(p)); }
std::vector<Vector3> GetPositions(const LineRenderer& l) { return l.positions(); }

// Lines and trails have width, colour and cap accessors of the same names, so one template for
// each serves both without asking for a common base. The Binder needs the address of a finished
// function, so the registration below names each instance, such as StartWidth<LineRenderer>; a
// renderer lacking one of the accessors fails to compile there.
template <class R>
float StartWidth(const R& r) {
  return r.startWidth();
}
template <class R>
void SetStartWidth(R& r, float w) {
  r.SetStartWidth(w);
}
template <class R>
float EndWidth(const R& r) {
  return r.endWidth();
}
template <class R>
void SetEndWidth(R& r, float w) {
  r.SetEndWidth(w);
}
template <class R>
Color StartColor(const R& r) {
  return r.startColor();
}
template <class R>
void SetStartColor(R& r, const Color& c) {
  r.SetStartColor(c);
}
template <class R>
Color EndColor(const R& r) {
  return r.endColor();
}
template <class R>
void SetEndColor(R& r, const Color& c) {
  r.SetEndColor(c);
}
template <class R>
int CapVertices(const R& r) {
  return r.numCapVertices();
}
template <class R>
void SetCapVertices(R& r, int n) {
  r.SetNumCapVertices(n);
}
// From here to SetLoop the settings are bound for lines only, so plain functions are enough.
float WidthMultiplier(const LineRenderer& l) { return l.widthMultiplier(); }
void SetWidthMultiplier(LineRenderer& l, float m) { l.SetWidthMultiplier(m); }
bool UseWorldSpace(const LineRenderer& l) { return l.useWorldSpace(); }
void SetUseWorldSpace(LineRenderer& l, bool w) { l.SetUseWorldSpace(w); }
bool Loop(const LineRenderer& l) { return l.loop(); }
void SetLoop(LineRenderer& l, bool b) { l.SetLoop(b); }

float TrailTime(const TrailRenderer& t) { return t.time(); }
void SetTrailTime(TrailRenderer& t, float s) { t.SetTime(s); }
float MinVertexDistance(const TrailRenderer& t) { return t.minVertexDistance(); }
void SetMinVertexDistance(TrailRenderer& t, float d) { t.SetMinVertexDistance(d); }
bool Emitting(const TrailRenderer& t) { return t.emitting(); }
void SetEmitting(TrailRenderer& t, bool e) { t.SetEmitting(e); }
// Unlike a line's positionCount this one gets no setter: a script can clear a trail but cannot set
// how many points it has.
int TrailCount(const TrailRenderer& t) { return t.positionCount(); }

float Intensity(const engine::RainEffect& r) { return r.intensity(); }
void SetIntensity(engine::RainEffect& r, float i) { r.SetIntensity(i); }
Vector3 WindRange(const engine::RainEffect& r) { return r.windSpeedRange(); }
void SetWindRange(engine::RainEffect& r, const Vector3& w) { r.SetWindSpeedRange(w); }
// Has no setter either: a script may set the range and call PickWind, but cannot write the speed
// itself.
float WindSpeed(const engine::RainEffect& r) { return r.windSpeed(); }

}  // namespace

// Mesh is the one class here that scripts construct. The others are component classes without a
// constructor, and each keeps its builder in a variable, because RegisterComponentClass takes that
// builder and the script name once the members are bound. A new component class needs both steps.
void RegisterEngineDrawing(const Binder& e) {
  // vertices and triangles can be set as properties or through methods; both ways run the same
  // function, so they cannot drift apart. colors and uv have the property only.
  e.Class<Mesh>("Mesh")
      .Constructor<>()
      .Property<&Vertices, &SetVertices>("vertices")
      .Property<&Triangles, &SetTriangles>("triangles")
      .Property<&Colors, &SetColors>("colors")
      .Property<&UV, &SetUV>("uv")
      .Property<&VertexCount>("vertexCount")
      .Method<&SetVertices>("SetVertices", {"v"})
      .Method<&SetTriangles>("SetTriangles", {"triangles"})
      .Method<&Mesh::Clear>("Clear");
  auto filter = e.Class<engine::MeshFilter, engine::Component>("MeshFilter");
  // Both names use the same pair of functions, so reading mesh makes no private copy: an edit
  // through either name shows in each filter that holds that mesh.
  filter.Property<&FilterMesh, &SetFilterMesh>("mesh").Property<&FilterMesh, &SetFilterMesh>("sharedMesh");
  RegisterComponentClass<engine::MeshFilter>(e.L(), filter, "MeshFilter");
  // Adds no members of its own; what a script can do with it comes from the base, Renderer.
  auto mesh = e.Class<engine::MeshRenderer, engine::Renderer>("MeshRenderer");
  RegisterComponentClass<engine::MeshRenderer>(e.L(), mesh, "MeshRenderer");

  auto line = e.Class<LineRenderer, engine::Renderer>("LineRenderer");
  // GetPosition and SetPosition are bound straight to the member functions, so nothing here shifts
  // the index to Lua's counting from 1. GetPositions returns a copy of the list, which has to be
  // given back through SetPositions for a change to take effect.
  line.Property<&PositionCount, &SetPositionCount>("positionCount")
      .Property<&StartWidth<LineRenderer>, &SetStartWidth<LineRenderer>>("startWidth")
      .Property<&EndWidth<LineRenderer>, &SetEndWidth<LineRenderer>>("endWidth")
      .Property<&WidthMultiplier, &SetWidthMultiplier>("widthMultiplier")
      .Property<&StartColor<LineRenderer>, &SetStartColor<LineRenderer>>("startColor")
      .Property<&EndColor<LineRenderer>, &SetEndColor<LineRenderer>>("endColor")
      .Property<&CapVertices<LineRenderer>, &SetCapVertices<LineRenderer>>("numCapVertices")
      .Property<&UseWorldSpace, &SetUseWorldSpace>("useWorldSpace")
      .Property<&Loop, &SetLoop>("loop")
      .Method<&LineRenderer::GetPosition>("GetPosition", {"index"})
      .Method<&LineRenderer::SetPosition>("SetPosition", {"index", "position"})
      .Method<&SetPositions>("SetPositions", {"positions"})
      .Method<&GetPositions>("GetPositions");
  RegisterComponentClass<LineRenderer>(e.L(), line, "LineRenderer");

  auto trail = e.Class<TrailRenderer, engine::Renderer>("TrailRenderer");
  trail.Property<&TrailTime, &SetTrailTime>("time")
      .Property<&StartWidth<TrailRenderer>, &SetStartWidth<TrailRenderer>>("startWidth")
      .Property<&EndWidth<TrailRenderer>, &SetEndWidth<TrailRenderer>>("endWidth")
      .Property<&StartColor<TrailRenderer>, &SetStartColor<TrailRenderer>>("startColor")
      .Property<&EndColor<TrailRenderer>, &SetEndColor<TrailRenderer>>("endColor")
      .Property<&CapVertices<TrailRenderer>, &SetCapVertices<TrailRenderer>>("numCapVertices")
      .Property<&MinVertexDistance, &SetMinVertexDistance>("minVertexDistance")
      .Property<&Emitting, &SetEmitting>("emitting")
      .Property<&TrailCount>("positionCount")
      .Method<&TrailRenderer::Clear>("Clear");
  RegisterComponentClass<TrailRenderer>(e.L(), trail, "TrailRenderer");

  auto rain = e.Class<engine::RainEffect, engine::Renderer>("RainEffect");
  rain.Property<&Intensity, &SetIntensity>("intensity")
      .Property<&WindRange, &SetWindRange>("windSpeedRange")
      .Property<&WindSpeed>("windSpeed")
      .Method<&engine::RainEffect::PickWind>("PickWind");
  RegisterComponentClass<engine::RainEffect>(e.L(), rain, "RainEffect");
}

}  // namespace script
