/*
 * Checks how anchors, pivot, size and anchored position combine into a rectangle's place, and how
 * the anchored position is worked back from a position set directly. Nearly every case hangs
 * elements below the same 400 x 300 root, so the expected numbers can be derived by hand. Some
 * tests go on changing the same elements, and later expectations rest on the earlier steps.
 * Changes to the root are read back through its children, which must follow without being touched.
 */
#include <gtest/gtest.h>

#include "engine/RectTransform.h"
#include "support/TestEngine.h"

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestEngine;

namespace {

// Require gives the new object a RectTransform. The returned reference belongs to the scene in e
// and must not be used after e is gone.
RectTransform& Element(TestEngine& e, const char* name, SceneObject* parent = nullptr) {
  SceneObject& o = e->scene().CreateObject(name, parent);
  return RectTransform::Require(o);
}

// A 400 x 300 root with its pivot at the centre, at (200, 150).
RectTransform& Root(TestEngine& e) {
  RectTransform& root = Element(e, "root");
  root.SetAnchorMin({0, 0});
  root.SetAnchorMax({0, 0});
  root.SetSizeDelta({400, 300});
  root.SetAnchoredPosition({200, 150});
  return root;
}

TEST(RectTransform, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
  TestEngine e;
  RectTransform& root = Root(e);
  // The rectangle is measured from the pivot, so a centre pivot puts its minimum at minus half the
  // size.
  EXPECT_EQ(root.rect(), (Rect{-200, -150, 400, 300}));
  EXPECT_EQ(root.localPosition(), (Vector3{200, 150, 0}));

  // Anchored to the top-left corner, pivot at its own top-left.
  RectTransform& corner = Element(e, "corner", &root.sceneObject());
  corner.SetAnchorMin({0, 1});
  corner.SetAnchorMax({0, 1});
  corner.SetPivot({0, 1});
  corner.SetSizeDelta({50, 20});
  corner.SetAnchoredPosition({10, -5});
  // The root's top-left corner is (-200, 150) from its pivot. Adding the anchored (10, -5) gives
  // (-190, 145).
  EXPECT_EQ(corner.localPosition(), (Vector3{-190, 145, 0}));
  EXPECT_EQ(corner.rect(), (Rect{0, -20, 50, 20}));
  // Index 0 is the bottom-left corner and index 2 the top-right. The root's pivot is at (200,
  // 150), so the top edge is at 150 + 145 = 295 and the bottom 20 lower.
  const auto world = corner.GetWorldCorners();
  EXPECT_EQ(world[0], (Vector3{10, 275, 0}));
  EXPECT_EQ(world[2], (Vector3{60, 295, 0}));

  // Stretched over the parent with 10-unit margins, and a grandchild stretched over it.
  RectTransform& fill = Element(e, "fill", &root.sceneObject());
  fill.SetAnchorMin({0, 0});
  fill.SetAnchorMax({1, 1});
  fill.SetOffsetMin({10, 10});
  fill.SetOffsetMax({-10, -10});
  // The margins take 20 from each side: 400 - 20 = 380 and 300 - 20 = 280.
  EXPECT_EQ(fill.rect(), (Rect{-190, -140, 380, 280}));
  RectTransform& inner = Element(e, "inner", &fill.sceneObject());
  inner.SetAnchorMin({0, 0});
  inner.SetAnchorMax({1, 0.5f});
  inner.SetSizeDelta({0, 0});
  // The anchors span the full width and the lower half of fill, so the height is 280 / 2 = 140.
  EXPECT_EQ(inner.rect(), (Rect{-190, -70, 380, 140}));

  // The parent grows: stretched children follow, the corner keeps its place from the corner.
  const uint64_t version = inner.layoutVersion();
  root.SetSizeDelta({600, 300});
  EXPECT_EQ(fill.rect().width, 580);
  EXPECT_EQ(inner.rect().width, 580);
  EXPECT_GT(inner.layoutVersion(), version);
  // The root's left edge moved from -200 to -300 about its centre pivot, and -300 + 10 = -290.
  EXPECT_EQ(corner.localPosition(), (Vector3{-290, 145, 0}));
  EXPECT_EQ(corner.anchoredPosition(), (Vector2{10, -5}));

  root.SetPivot({0, 0});
  EXPECT_EQ(root.rect(), (Rect{0, 0, 600, 300}));
  // With the pivot at the bottom-left, the root's top-left corner is (0, 300), which gives (10,
  // 295).
  EXPECT_EQ(corner.localPosition(), (Vector3{10, 295, 0}));
}

TEST(RectTransform, ThePositionSetDirectlyOrByAParentChangeBecomesTheAnchoredPosition) {
  TestEngine e;
  RectTransform& root = Root(e);
  RectTransform& a = Element(e, "a", &root.sceneObject());
  a.SetAnchorMin({1, 1});
  a.SetAnchorMax({1, 1});
  a.SetLocalPosition({150, 100, 3});
  // The anchor is the root's top-right corner, (200, 150) from its pivot: 150 - 200 = -50 and 100
  // - 150 = -50.
  EXPECT_EQ(a.anchoredPosition(), (Vector2{-50, -50}));
  EXPECT_EQ(a.anchoredPosition3D().z, 3);
  a.SetPosition({0, 0, 0});
  // The world origin is the root's bottom-left corner, a full 400 x 300 away from the anchor.
  EXPECT_EQ(a.anchoredPosition(), (Vector2{-400, -300}));

  // Moving to another parent without keeping the world placement keeps the anchored values.
  RectTransform& other = Element(e, "other", &root.sceneObject());
  other.SetSizeDelta({100, 100});
  a.SetAnchoredPosition({-10, -10});
  a.SetParent(&other, false);
  EXPECT_EQ(a.anchoredPosition(), (Vector2{-10, -10}));
  // The top-right corner of the 100 x 100 parent is (50, 50) from its pivot, less 10 on each axis.
  EXPECT_EQ(a.localPosition(), (Vector3{40, 40, 0}));
  // Keeping it: the anchored position follows.
  const Vector3 before = a.position();
  a.SetParent(&root, true);
  EXPECT_EQ(a.position(), before);
  // The kept place is (40, 40) from the root's pivot. Measured from the anchor at (200, 150), that
  // is (-160, -110).
  EXPECT_EQ(a.anchoredPosition(), (Vector2{-160, -110}));

  // A plain transform replaced by a rectangle: its position becomes the anchored one.
  SceneObject& plain = e->scene().CreateObject("plain");
  plain.transform().SetLocalPosition({7, 8, 9});
  RectTransform& upgraded = RectTransform::Require(plain);
  EXPECT_EQ(&upgraded, &plain.transform());
  EXPECT_EQ(upgraded.anchoredPosition(), (Vector2{7, 8}));
  EXPECT_EQ(upgraded.localPosition(), (Vector3{7, 8, 9}));
}

TEST(RectTransform, EdgeInsetsAndSizesAlongOneAxis) {
  TestEngine e;
  RectTransform& root = Root(e);
  RectTransform& bar = Element(e, "bar", &root.sceneObject());
  bar.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
  bar.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 400);
  auto corners = bar.GetWorldCorners();
  // The top edge is 10 below 300, at 290, and the height of 40 puts the bottom at 250.
  EXPECT_EQ(corners[0], (Vector3{0, 250, 0}));
  EXPECT_EQ(corners[2], (Vector3{400, 290, 0}));
  bar.SetAnchorMin({0, 0});
  bar.SetAnchorMax({1, 0});
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_EQ(bar.rect().width, 100);
  // The anchors already span 400, so a width of 100 needs a size delta of 100 - 400 = -300.
  EXPECT_EQ(bar.sizeDelta().x, -300);
}

}  // namespace
