/*
 * Casts rays into small scenes of box and plane colliders and checks which object is hit, where
 * and how far away. The first test runs a table of rays while both colliders are live, then takes
 * them out one at a time by layer, enabled flag and active flag. These later steps build on each
 * other, so their order matters. The second test covers a rotated box and an endless plane with a
 * changed normal.
 */
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/PlaneCollider.h"
#include "engine/Transform.h"
#include "support/ExpectNear.h"
#include "support/TestEngine.h"

using engine::Ray;
using engine::SceneObject;
using engine::Vector3;
using testing_support::Near;
using testing_support::TestEngine;

namespace {

TEST(Physics, RaysHitTheNearestLiveColliderInTheirLayers) {
  TestEngine e;
  SceneObject& ground = e->scene().CreateObject("ground");
  auto& plane = ground.AddComponent<engine::PlaneCollider>();  // y = 0, 10 × 10
  SceneObject& box = e->scene().CreateObject("box");
  box.transform().SetPosition({0, 1, 0});
  box.transform().SetLocalScale({2, 2, 2});  // a 2 × 2 × 2 box from y 0 to 2
  box.AddComponent<engine::BoxCollider>();
  engine::Physics& physics = e->physics();

  struct Case {
    const char* what;
    Ray ray;
    float maxDistance;
    const SceneObject* object;  // null: no hit
    Vector3 point;
  };
  // The plane reaches 5 units from its centre, so x = 3 is over it and x = 6 is past its edge.
  // From y = 10 it is 10 away, out of reach for a maximum distance of 9. The ray from inside the
  // box points up, away from the plane, so the plane cannot give a hit that hides the box's
  // result.
  const Case cases[] = {
      {"down onto the box's top", Ray({0, 10, 0}, Vector3::down()), 100, &box, {0, 2, 0}},
      {"down beside the box onto the plane", Ray({3, 10, 0}, Vector3::down()), 100, &ground, {3, 0, 0}},
      {"too short", Ray({3, 10, 0}, Vector3::down()), 9, nullptr, {}},
      {"past the plane's edge", Ray({6, 10, 0}, Vector3::down()), 100, nullptr, {}},
      {"from below: planes are hit from either side", Ray({3, -5, 0}, Vector3::up()), 100, &ground, {3, 0, 0}},
      {"sideways into the box", Ray({-10, 1, 0}, Vector3::right()), 100, &box, {-1, 1, 0}},
      {"from inside the box: no hit on it", Ray({0, 1, 0}, Vector3::up()), 100, nullptr, {}},
      {"up and away", Ray({3, 1, 0}, Vector3::up()), 100, nullptr, {}},
  };
  for (const auto& c : cases) {
    auto hit = physics.Raycast(c.ray, c.maxDistance);
    if (c.object == nullptr) {
      EXPECT_FALSE(hit.has_value()) << c.what;
      // An expected miss ends here, because the checks below dereference the hit.
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_EQ(&hit->collider->sceneObject(), c.object) << c.what;
    EXPECT_TRUE(Near(hit->point, c.point)) << c.what;
    EXPECT_NEAR(hit->distance, Vector3::Distance(c.ray.origin(), c.point), 1e-4f) << c.what;
  }
  EXPECT_TRUE(Near(physics.Raycast(Ray({0, 10, 0}, Vector3::down()), 100)->normal, Vector3::up()));

  // Off layers, inactive or disabled colliders are not hit.
  box.SetLayer(2);  // "Ignore Raycast"
  // The default layers leave out layer 2, so the same ray now passes through the box and reaches
  // the ground.
  EXPECT_EQ(&physics.Raycast(Ray({0, 10, 0}, Vector3::down()), 100)->collider->sceneObject(), &ground);
  // With all layer bits set, the box counts again and both colliders on the ray are reported.
  EXPECT_EQ(physics.RaycastAll(Ray({0, 10, 0}, Vector3::down()), 100, ~0u).size(), 2u);
  // The box is still on layer 2, so with the plane off nothing is left for a default cast.
  plane.SetEnabled(false);
  EXPECT_FALSE(physics.Raycast(Ray({0, 10, 0}, Vector3::down()), 100).has_value());
  // The box returns to a layer that is hit by default, so the miss below can only come from its
  // being inactive.
  box.SetLayer(0);
  box.SetActive(false);
  EXPECT_FALSE(physics.Raycast(Ray({0, 10, 0}, Vector3::down()), 100).has_value());
}

TEST(Physics, ARotatedBoxAndAPlaneFacingTheCamera) {
  TestEngine e;
  SceneObject& box = e->scene().CreateObject("box");
  box.transform().SetRotation(engine::Quaternion::Euler(0, 0, 45));
  box.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
  // Diagonally across the turned box: its corner is sqrt(2) from the centre.
  auto hit = e->physics().Raycast(Ray({10, 0, 0}, Vector3::left()), 100);
  ASSERT_TRUE(hit.has_value());
  // Half of each side is 1, so the corner lies sqrt(1 + 1) from the centre along x.
  EXPECT_NEAR(hit->point.x, std::sqrt(2.0f), 1e-4f);

  SceneObject& map = e->scene().CreateObject("map");
  map.transform().SetPosition({0, 0, 20});
  auto& plane = map.AddComponent<engine::PlaneCollider>();
  plane.SetNormal(Vector3::back());  // a plane in x and y, like a map seen along +z
  plane.SetSize({0, 0});             // without end
  // The start is hundreds of units off the plane's centre, so a hit shows that a size of zero sets
  // no bounds. The distance is 20, well below the maximum.
  auto far = e->physics().Raycast(Ray({500, -300, 0}, Vector3::forward()), 1000);
  ASSERT_TRUE(far.has_value());
  EXPECT_TRUE(Near(far->point, {500, -300, 20}));
  // A zero vector has no direction, so it is refused as a normal.
  EXPECT_THROW(plane.SetNormal(Vector3::zero()), std::invalid_argument);
}

}  // namespace
