// Colliders and ray casts as scripts see them.
#include <optional>
#include <tuple>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/PlaneCollider.h"
#include "engine/Transform.h"
#include "script/ComponentTypes.h"
#include "script/lua_engine_parts.h"

namespace script {

namespace {

using engine::RaycastHit;
using engine::Vector2;
using engine::Vector3;

// Gives scripts the collider components and the ray casts of the current engine's physics. The
// small functions at the top adapt engine getters and setters to free functions, which
// RegisterEnginePhysics passes to the binder as template arguments. A cast enters through Raycast
// or RaycastAll, which fill in omitted arguments, and its results go back as RaycastHit values
// whose properties are read through the adapters.
Vector3 Point(const RaycastHit& h) { return h.point; }
Vector3 Normal(const RaycastHit& h) { return h.normal; }
float Distance(const RaycastHit& h) { return h.distance; }
engine::Collider* HitCollider(const RaycastHit& h) { return h.collider.get(); }
// The hit's collider handle can yield null, and then the result is null rather than a crash.
// Otherwise the transform is reached through the scene object that owns the collider, as in
// HitObject.
engine::Transform* HitTransform(const RaycastHit& h) {
  engine::Collider* c = h.collider.get();
  return c != nullptr ? &c->sceneObject().transform() : nullptr;
}
engine::SceneObject* HitObject(const RaycastHit& h) {
  engine::Collider* c = h.collider.get();
  return c != nullptr ? &c->sceneObject() : nullptr;
}

// Physics.Raycast(ray[, maxDistance[, layerMask]]) -> hit?, RaycastHit or nil
std::tuple<bool, std::optional<RaycastHit>> Raycast(const engine::Ray& ray, std::optional<float> maxDistance,
                                                    std::optional<int64_t> layerMask) {
  // Without a distance the ray has no limit, and without a mask the default layers apply. A script
  // mask is cut to its low 32 bits, so -1 becomes 0xFFFFFFFF and selects all 32 layer bits.
  auto hit = engine::Engine::Current().physics().Raycast(
      ray, maxDistance.value_or(engine::Mathf::Infinity),
      layerMask ? static_cast<uint32_t>(*layerMask) : engine::Physics::kDefaultRaycastLayers);
  return {hit.has_value(), hit};
}

std::vector<RaycastHit> RaycastAll(const engine::Ray& ray, std::optional<float> maxDistance, std::optional<int64_t> layerMask) {
  return engine::Engine::Current().physics().RaycastAll(
      ray, maxDistance.value_or(engine::Mathf::Infinity),
      layerMask ? static_cast<uint32_t>(*layerMask) : engine::Physics::kDefaultRaycastLayers);
}

Vector3 BoxCenter(const engine::BoxCollider& b) { return b.center(); }
void SetBoxCenter(engine::BoxCollider& b, const Vector3& c) { b.SetCenter(c); }
Vector3 BoxSize(const engine::BoxCollider& b) { return b.size(); }
void SetBoxSize(engine::BoxCollider& b, const Vector3& s) { b.SetSize(s); }
Vector3 PlaneCenter(const engine::PlaneCollider& p) { return p.center(); }
void SetPlaneCenter(engine::PlaneCollider& p, const Vector3& c) { p.SetCenter(c); }
Vector3 PlaneNormal(const engine::PlaneCollider& p) { return p.normal(); }
void SetPlaneNormal(engine::PlaneCollider& p, const Vector3& n) { p.SetNormal(n); }
Vector2 PlaneSize(const engine::PlaneCollider& p) { return p.size(); }
void SetPlaneSize(engine::PlaneCollider& p, const Vector2& s) { p.SetSize(s); }

}  // namespace

void RegisterEnginePhysics(const Binder& e) {
  // Collider is bound first because the box and plane classes below name it as their base.
  auto collider = e.Class<engine::Collider, engine::Component>("Collider");
  RegisterComponentClass<engine::Collider>(e.L(), collider, "Collider");
  auto box = e.Class<engine::BoxCollider, engine::Collider>("BoxCollider");
  box.Property<&BoxCenter, &SetBoxCenter>("center").Property<&BoxSize, &SetBoxSize>("size");
  RegisterComponentClass<engine::BoxCollider>(e.L(), box, "BoxCollider");
  auto plane = e.Class<engine::PlaneCollider, engine::Collider>("PlaneCollider");
  plane.Property<&PlaneCenter, &SetPlaneCenter>("center")
      .Property<&PlaneNormal, &SetPlaneNormal>("normal")
      .Property<&PlaneSize, &SetPlaneSize>("size");
  RegisterComponentClass<engine::PlaneCollider>(e.L(), plane, "PlaneCollider");

  e.ValueType<RaycastHit>("RaycastHit")
      .Property<&Point>("point")
      .Property<&Normal>("normal")
      .Property<&Distance>("distance")
      .Property<&HitCollider>("collider")
      .Property<&HitTransform>("transform")
      .Property<&HitObject>("gameObject");
  // An empty type that only gives the binder a distinct C++ class for a table of static members;
  // no instance is made.
  struct PhysicsTag {};
  // The default mask goes through int32_t before widening, so a mask with bit 31 set reaches
  // scripts as a negative number: 0xFFFFFFFB would be -5. Raycast's cast to uint32_t turns -5 back
  // into the same bits, so the constant can be passed straight in.
  e.Class<PhysicsTag>("Physics")
      .StaticMethod<&Raycast>("Raycast", {"ray", "maxDistance", "layerMask"})
      .StaticMethod<&RaycastAll>("RaycastAll", {"ray", "maxDistance", "layerMask"})
      .Members()
      .Constant("DefaultRaycastLayers",
                static_cast<int64_t>(static_cast<int32_t>(engine::Physics::kDefaultRaycastLayers)));
}

}  // namespace script
