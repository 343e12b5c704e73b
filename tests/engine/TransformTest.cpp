/*
 * Checks how a parent's placement carries into its children, on a two-object tree built afresh for
 * each test. Local values are turned into world values and back, a child is moved between parents,
 * and sibling order, path lookup and turning are tried last. Points are compared through Near
 * because rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "support/TestEngine.h"
#include "support/ExpectNear.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using testing_support::TestEngine;

using testing_support::Near;

namespace {

// Members are initialised in the order written, so the engine must come first and the objects
// before the transform references taken from them.
struct Tree {
  TestEngine e;
  SceneObject& parent = e->scene().CreateObject("parent");
  SceneObject& child = e->scene().CreateObject("child", &parent);
  Transform& p = parent.transform();
  Transform& c = child.transform();
};

TEST(Transform, EveryObjectHasOneAndWorldPlacementFollowsTheParents) {
  Tree t;
  EXPECT_EQ(t.parent.GetComponent<Transform>(), &t.p);
  EXPECT_EQ(t.c.parent(), &t.p);
  t.p.SetLocalPosition({10, 0, 0});
  t.p.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  t.p.SetLocalScale({2, 2, 2});
  t.c.SetLocalPosition({0, 0, 1});
  // Local (0, 0, 1) doubles to (0, 0, 2), the 90 degree turn makes it (2, 0, 0), and the parent's
  // 10 brings x to 12.
  EXPECT_TRUE(Near(t.c.position(), {12, 0, 0})) << "scaled, turned, then moved";
  EXPECT_TRUE(Near(t.c.forward(), Vector3::right()));
  EXPECT_TRUE(Near(t.c.lossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(t.c.InverseTransformPoint(t.c.TransformPoint({1, 2, 3})), {1, 2, 3}));

  // Moving the parent moves the child: the child's cached world placement is refreshed.
  t.p.SetLocalPosition({0, 5, 0});
  EXPECT_TRUE(Near(t.c.position(), {2, 5, 0}));
  t.c.SetPosition({0, 0, 0});
  // The world offset from the parent is (0, -5, 0); a turn about y leaves it alone and the scale
  // of 2 halves it.
  EXPECT_TRUE(Near(t.c.localPosition(), {0, -2.5f, 0}, 1e-4f));
  t.c.SetRotation(Quaternion::identity());
  // Cancelling the parent's 90 degrees takes -90, which is reported as 270.
  EXPECT_TRUE(Near(t.c.localEulerAngles(), {0, 270, 0}, 1e-3f));
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  Tree t;
  SceneObject& other = t.e->scene().CreateObject("other");
  other.transform().SetPosition({0, 0, 100});
  other.transform().SetLocalScale({4, 4, 4});
  t.c.SetLocalPosition({1, 1, 1});

  t.c.SetParent(&other.transform(), true);
  EXPECT_EQ(t.child.parent(), &other);
  EXPECT_TRUE(Near(t.c.position(), {1, 1, 1}));
  // (1 - 0) / 4 = 0.25 and (1 - 100) / 4 = -24.75.
  EXPECT_TRUE(Near(t.c.localPosition(), {0.25f, 0.25f, -24.75f}));
  EXPECT_TRUE(Near(t.c.lossyScale(), {1, 1, 1}));

  t.c.SetParent(&t.p, false);
  EXPECT_TRUE(Near(t.c.localPosition(), {0.25f, 0.25f, -24.75f})) << "local values kept";
  EXPECT_TRUE(Near(t.c.position(), {0.25f, 0.25f, -24.75f}));

  t.c.SetParent(nullptr);
  EXPECT_EQ(t.child.parent(), nullptr);
  t.c.SetParent(&t.p);
  // The child already hangs under p, so this would close a loop.
  EXPECT_THROW(t.p.SetParent(&t.c), std::invalid_argument);
}

TEST(Transform, SiblingOrderFindAndTurning) {
  Tree t;
  SceneObject& second = t.e->scene().CreateObject("second", &t.parent);
  SceneObject& grandchild = t.e->scene().CreateObject("leaf", &second);
  EXPECT_EQ(second.transform().GetSiblingIndex(), 1u);
  second.transform().SetAsFirstSibling();
  EXPECT_EQ(t.p.GetChild(0), &second.transform());
  t.c.SetSiblingIndex(0);
  EXPECT_EQ(t.p.GetChild(0), &t.c);
  EXPECT_EQ(t.p.Find("second/leaf"), &grandchild.transform());
  EXPECT_EQ(t.p.Find("second/none"), nullptr);
  EXPECT_EQ(&grandchild.transform().root(), &t.p);

  t.c.Rotate(Vector3{0, 90, 0});
  t.c.Translate({0, 0, 1});  // along its own forward, now world right
  EXPECT_TRUE(Near(t.c.position(), {1, 0, 0}));
  // A quarter turn about the world's up axis takes +x to -z, so the child ends behind the origin
  // and LookAt then faces it along +z.
  t.c.RotateAround({0, 0, 0}, Vector3::up(), 90);
  EXPECT_TRUE(Near(t.c.position(), {0, 0, -1}));
  t.c.LookAt({0, 0, 5});
  EXPECT_TRUE(Near(t.c.forward(), Vector3::forward()));
  EXPECT_THROW(t.e->scene().Destroy(&t.c), std::invalid_argument) << "a transform goes only with its object";
}

}  // namespace
