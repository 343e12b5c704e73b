/*
 * Builds an inactive cell with a label child, clones it under the same parent and compares the
 * clone with its source. Tag, active flags, layout, colour and text must arrive unchanged.
 * References held by the button and the scroll rect must lead to the clone's own parts, so they
 * are compared with pointers found by walking the clone. A component kind that cannot be cloned is
 * dropped with a warning, counted across two clonings in one engine.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

struct Plain : Component {};

TEST(Instantiate, CopiesTheTreeWithItsLayoutAndComponentsAndPointsReferencesIntoTheCopy) {
  TestEngine e;
  SceneObject& parent = e->scene().CreateObject("parent");
  RectTransform::Require(parent).SetSizeDelta({300, 300});
  SceneObject& cell = e->scene().CreateObject("cell", &parent);
  cell.SetTag("Cell");
  Image& image = cell.AddComponent<Image>();
  image.SetColor({1, 0, 0, 1});
  Button& button = cell.AddComponent<Button>();
  button.SetInteractable(false);
  ScrollRect& scroll = cell.AddComponent<ScrollRect>();
  cell.AddComponent<Plain>();
  RectTransform& r = RectTransform::Require(cell);
  r.SetAnchorMin({0, 1});
  r.SetAnchorMax({0, 1});
  r.SetSizeDelta({40, 20});
  r.SetAnchoredPosition({7, -3});
  SceneObject& label = e->scene().CreateObject("label", &cell);
  label.AddComponent<Text>().SetText("name");
  label.SetActive(false);
  // The content lies inside the cloned subtree, so the clone's scroll rect must point to its own
  // label and not to this one.
  scroll.SetContent(&RectTransform::Require(label));
  cell.SetActive(false);

  SceneObject& copy = Instantiate(cell, &parent);
  EXPECT_EQ(copy.name(), "cell");
  EXPECT_EQ(copy.tag(), "Cell");
  EXPECT_FALSE(copy.activeSelf());
  const RectTransform& cr = *RectTransform::Of(copy);
  EXPECT_EQ(cr.anchoredPosition(), (Vector2{7, -3}));
  EXPECT_EQ(cr.localPosition(), r.localPosition());
  EXPECT_EQ(copy.GetComponent<Image>()->color(), (Color{1, 0, 0, 1}));
  EXPECT_FALSE(copy.GetComponent<Button>()->interactable());
  EXPECT_EQ(copy.GetComponent<Button>()->targetGraphic(), copy.GetComponent<Image>());
  ASSERT_EQ(copy.childCount(), 1u);
  SceneObject& copiedLabel = *copy.GetChild(0);
  EXPECT_FALSE(copiedLabel.activeSelf());
  EXPECT_EQ(copiedLabel.GetComponent<Text>()->text(), "name");
  EXPECT_EQ(copy.GetComponent<ScrollRect>()->content(), RectTransform::Of(copiedLabel));
  EXPECT_EQ(copy.GetComponent<Plain>(), nullptr);
  // This single warning comes from Plain, which the clone lacks. The second cloning below must
  // leave the count at 1.
  EXPECT_EQ(e.Count(LogKind::Warning), 1u);
  Instantiate(cell);
  EXPECT_EQ(e.Count(LogKind::Warning), 1u) << "once per kind";
}

}  // namespace
