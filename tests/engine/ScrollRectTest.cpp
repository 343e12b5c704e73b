/*
 * Drives a ScrollRect with simulated pointer and wheel input and checks where its content ends up.
 * List builds the scene inside its own engine, and an InputDriver then feeds that engine presses,
 * moves and frames. Results are read back as the content's anchored y, which runs from 0 with the
 * tops aligned to 400 - 100 = 300 with the bottoms aligned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "support/InputDriver.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::InputDriver;
using testing_support::TestEngine;

namespace {

// A 100 x 100 view at the screen's bottom-left corner over a 100 x 400 content whose top
// starts at the view's top.
struct List {
  TestEngine e;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vector2> changes;

  explicit List(ScrollRect::MovementType movement = ScrollRect::MovementType::Elastic) {
    e->screen().SetSize(200, 200);
    SceneObject& canvas = e->scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    e->scene().CreateObject("EventSystem").AddComponent<EventSystem>();
    SceneObject& view = e->scene().CreateObject("view", &canvas);
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    RectTransform& v = RectTransform::Require(view);
    v.SetAnchorMin({0, 0});
    v.SetAnchorMax({0, 0});
    v.SetPivot({0, 0});
    v.SetSizeDelta({100, 100});
    v.SetPosition({0, 0, 0});
    SceneObject& c = e->scene().CreateObject("content", &view);
    content = &RectTransform::Require(c);
    // Anchor and pivot are both a top centre, so an anchored y of 0 puts the content's top on the
    // view's top and a positive y shifts it up.
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({100, 400});
    scroll = &view.AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(movement);
    // The listener keeps this pointer, so a List must stay at the address where it was
    // constructed.
    scroll->onValueChanged().AddListener([this](Vector2 p) { changes.push_back(p); });
    e.Step();
  }
  float y() const { return content->anchoredPosition().y; }
};

TEST(ScrollRect, FollowsTheDragThenGlidesAndSlowsDown) {
  List list;
  InputDriver in(list.e);
  in.Press({50, 20});
  for (int i = 1; i <= 5; ++i) in.Move({50, 20.0f + 10.0f * static_cast<float>(i)});
  EXPECT_FLOAT_EQ(list.y(), 50) << "the content follows the pointer from the press";
  EXPECT_FALSE(list.changes.empty());
  EXPECT_GT(list.scroll->velocity().y, 0);
  in.Release();
  const float released = list.y();
  in.Frames(10);
  EXPECT_GT(list.y(), released) << "inertia";
  in.Frames(400);
  // Compared exactly: the glide has to stop, not just shrink towards zero, or the position checked
  // below would still drift.
  EXPECT_EQ(list.scroll->velocity(), (Vector2{})) << "it comes to rest";
  const float rest = list.y();
  in.Frames(5);
  EXPECT_EQ(list.y(), rest);
  EXPECT_LE(rest, 300.0f + 0.01f);
}

TEST(ScrollRect, PulledPastAnEdgeItGivesLessAndSpringsBackUnlessClamped) {
  List elastic;
  InputDriver in(elastic.e);
  in.Drag({50, 80}, {50, 20}, 6);  // pulls the top down 60 units
  EXPECT_LT(elastic.y(), 0);
  EXPECT_GT(elastic.y(), -60) << "less than the pointer moved";
  in.Frames(50);
  EXPECT_NEAR(elastic.y(), 0, 0.5f);
  EXPECT_NEAR(elastic.scroll->verticalNormalizedPosition(), 1, 1e-3);

  List clamped(ScrollRect::MovementType::Clamped);
  InputDriver in2(clamped.e);
  in2.Drag({50, 80}, {50, 20}, 6);
  EXPECT_FLOAT_EQ(clamped.y(), 0);
  clamped.scroll->SetInertia(false);
  // With inertia off a release adds nothing, so the pull from 10 to 95 gives exactly 85.
  in2.Drag({50, 10}, {50, 95}, 6);
  EXPECT_FLOAT_EQ(clamped.y(), 85);
  // Four more pulls of 90 would reach 85 + 360 = 445, well past the end at 300.
  for (int i = 0; i < 4; ++i) in2.Drag({50, 5}, {50, 95}, 6);
  EXPECT_FLOAT_EQ(clamped.y(), 300) << "stops at the bottom edge";
}

TEST(ScrollRect, TheWheelAndTheNormalisedPositionMoveTheContent) {
  List list;
  InputDriver in(list.e);
  list.scroll->SetInertia(false);
  in.Wheel({50, 50}, {0, -1});
  EXPECT_FLOAT_EQ(list.y(), 20);
  // A point on the 200 x 200 screen but outside the 100 x 100 view.
  in.Wheel({150, 150}, {0, -1});
  EXPECT_FLOAT_EQ(list.y(), 20) << "not over the view";
  // Normalised 1 is the top and 0 the bottom, so y is (1 - value) * 300: 0 gives 300 and 0.5 gives
  // 150.
  list.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(list.y(), 300);
  in.Frame();
  ASSERT_FALSE(list.changes.empty());
  EXPECT_NEAR(list.changes.back().y, 0, 1e-5);
  list.scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(list.y(), 150);
}

}  // namespace
