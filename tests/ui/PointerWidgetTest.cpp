/*
 * Drives four pointer widgets with simulated mouse input and checks what they report or how they
 * look. Each test builds a Screen, puts a widget on a box centred at (100, 100), then moves,
 * presses and releases through InputDriver, so the input travels through the EventSystem and the
 * canvas's GraphicRaycaster as real input would. The drag and pointer tests subscribe listeners
 * that append to one log and compare it whole, which checks the order of events and also that no
 * others came. The last test reads the image's material instead, since that widget shows its state
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "support/InputDriver.h"
#include "support/TestEngine.h"
#include "ui/DragArea.h"
#include "ui/DragButton.h"
#include "ui/PointerButton.h"
#include "ui/UIButton.h"

using namespace engine;
using testing_support::InputDriver;
using testing_support::TestEngine;
using Events = std::vector<std::string>;

namespace {

// Holds what a pointer event needs to reach a widget: a canvas with a raycaster, and an
// EventSystem in the same scene.
struct Screen {
  TestEngine e;
  SceneObject* canvas;
  Screen() {
    e->screen().SetSize(400, 300);
    canvas = &e->scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    e->scene().CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  // A 100 x 100 image whose centre is at (cx, cy) on the screen.
  SceneObject& Box(const char* name, float cx, float cy) {
    // With its centre at (100, 100) a box spans 50 to 150 both ways, so a pointer at x 140 is
    // still on it and one at x 300 is off it.
    SceneObject& o = e->scene().CreateObject(name, canvas);
    o.AddComponent<Image>();
    RectTransform& r = RectTransform::Require(o);
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPosition({cx, cy, 0});
    return o;
  }
};

// The casts cut the fraction off, so At("up", {30, 0}) gives "up(30,0)", while a coordinate of
// 29.99 would read 29.
std::string At(const char* what, Vector2 p) {
  return std::string(what) + "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
}

TEST(DragArea, ReportsDragsInItsOwnSpaceAndLetsAListenerRefuseThem) {
  Screen s;
  DragArea& area = s.Box("area", 100, 100).AddComponent<DragArea>();
  Events log;
  area.onDragValid.Add([&](Vector2 p) { log.push_back(At("valid", p)); });
  area.onDragBegin.Add([&](Vector2 p) { log.push_back(At("begin", p)); });
  area.onDragMove.Add([&](Vector2 p) { log.push_back(At("move", p)); });
  area.onDragEnd.Add([&](Vector2 p) { log.push_back(At("end", p)); });
  area.onPointerDown.Add([&](Vector2 p) { log.push_back(At("down", p)); });
  area.onPointerUp.Add([&](Vector2 p) { log.push_back(At("up", p)); });
  area.onPointerEnter.Add([&](Vector2 p) { log.push_back(At("enter", p)); });
  area.onPointerExit.Add([&](Vector2 p) { log.push_back(At("exit", p)); });
  area.onPointerClick.Add([&](Vector2 p) { log.push_back(At("click", p)); });
  int buttonClicks = 0;
  area.onClick().AddListener([&] { ++buttonClicks; });
  InputDriver in(s.e);

  in.Move({100, 100});
  // Two steps of 15 pixels: the pointer is seen at x 115 and 130, which the area reports as 15 and
  // 30 from its centre.
  in.Drag({100, 100}, {130, 100}, 2);
  // The first step alone yields valid, begin and move, in that order. On release the area hears
  // up, then click, because the pointer is still on it, and the end of the drag last.
  EXPECT_EQ(log, (Events{"enter(0,0)", "down(0,0)", "valid(15,0)", "begin(15,0)", "move(15,0)", "move(30,0)",
                         "up(30,0)", "click(30,0)", "end(30,0)"}));
  EXPECT_EQ(buttonClicks, 0) << "never the button's own click";
  EXPECT_EQ(area.currentState(), Selectable::State::Normal) << "no highlight or press";

  struct Case {
    const char* name;
    std::function<void()> arrange;
    Events expected;
  };
  // The drag of every case starts at x 110 and ends at x 140, hence 10, 25 and 40 in the area's
  // own space. What matters is which of begin, move and end are missing.
  const std::vector<Case> cases = {
      {"not valid: only the validity listener hears the drag",
       [&] { area.SetIsValid(false); },
       {"down(10,0)", "valid(25,0)", "up(40,0)", "click(40,0)"}},
      {"a validity listener refuses it",
       [&] { area.onDragValid.Add([&](Vector2) { area.SetIsValid(false); }); },
       {"down(10,0)", "valid(25,0)", "up(40,0)", "click(40,0)"}},
      {"invalid in the middle: no more moves, no end",
       [&] { area.onDragBegin.Add([&](Vector2) { area.SetIsValid(false); }); },
       {"down(10,0)", "valid(25,0)", "begin(25,0)", "up(40,0)", "click(40,0)"}},
  };
  for (const Case& c : cases) {
    area.SetIsValid(true);
    // Setting null drops the listeners, also the refusing one that an earlier case added; without
    // this it would refuse the drags of later cases too. The move and end loggers stay from above,
    // so an unwanted move or end would still show in the log.
    area.onDragValid.Set(nullptr);
    area.onDragValid.Add([&](Vector2 p) { log.push_back(At("valid", p)); });
    area.onDragBegin.Set(nullptr);
    area.onDragBegin.Add([&](Vector2 p) { log.push_back(At("begin", p)); });
    c.arrange();
    in.Move({110, 100});
    // Cleared after the move to the starting point, so that the log holds the drag alone.
    log.clear();
    in.Drag({110, 100}, {140, 100}, 2);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST(DragButton, FollowsThePointerUpAndDownAndStaysAButton) {
  Screen s;
  DragButton& b = s.Box("slider", 100, 100).AddComponent<DragButton>();
  Events log;
  b.onDragValid.Add([&] { log.push_back("valid"); });
  b.onDragBegin.Add([&] { log.push_back("begin"); });
  b.onDragEnd.Add([&] { log.push_back("end"); });
  b.onClick().AddListener([&] { log.push_back("click"); });
  InputDriver in(s.e);
  in.Move({100, 100});
  in.Press({100, 100});
  // The pointer moves 10 sideways and 30 up; the button takes the 30 and keeps its x of 100.
  in.Move({110, 130});
  EXPECT_EQ(b.sceneObject().transform().position(), (Vector3{100, 130, 0})) << "only y follows";
  in.Move({120, 160});
  EXPECT_FLOAT_EQ(b.sceneObject().transform().position().y, 160);
  in.Release();
  // The button has moved along under the pointer, so the release lands on it and counts as a
  // click, which comes before the end of the drag.
  EXPECT_EQ(log, (Events{"valid", "begin", "click", "end"}));

  log.clear();
  b.SetIsValid(false);
  // The button stands at y 160 and spans 110 to 210, so a release at y 200 is still on it. That is
  // why a click follows although the drag was refused.
  in.Drag({100, 160}, {100, 200}, 2);
  EXPECT_FLOAT_EQ(b.sceneObject().transform().position().y, 160);
  EXPECT_EQ(log, (Events{"valid", "click"})) << "refused, it stays where it is; let go on it, it clicks";
  log.clear();
  in.Click({100, 160}, 1);
  EXPECT_EQ(log, (Events{})) << "a right click is no click";
}

TEST(PointerButton, ReportsPressReleaseHoverAndTheRightClickApart) {
  Screen s;
  PointerButton& b = s.Box("button", 100, 100).AddComponent<PointerButton>();
  // Removing listeners must also work while none was ever added, and must not create an empty
  // event as a side effect.
  b.RemoveRightClickAllListeners();  // before any: nothing happens
  EXPECT_FALSE(b.onRightClick.get());
  Events log;
  b.AddPointerDownListener([&] { log.push_back("down"); });
  b.AddPointerUpListener([&] { log.push_back("up"); });
  b.AddPointerEnterListener([&] { log.push_back("enter"); });
  b.AddPointerExitListener([&] { log.push_back("exit"); });
  b.AddRightClickListener([&] { log.push_back("right"); });
  b.onClick().AddListener([&] { log.push_back("click"); });
  InputDriver in(s.e);

  in.Move({100, 100});
  in.Press({100, 100});
  EXPECT_EQ(b.currentState(), Selectable::State::Pressed) << "the button's own handling follows";
  in.Move({120, 100});
  // Leaves the box, whose right edge is at x 150, with the button held. The release that follows
  // is still reported to the widget that was pressed.
  in.Move({300, 100});
  in.Release();
  EXPECT_EQ(log, (Events{"enter", "down", "exit", "up"})) << "released outside: no click";

  log.clear();
  in.Move({100, 100});
  // Button 1 is the right one: it gives the same down and up as the primary, then the right click
  // in place of the click.
  in.Click({100, 100}, 1);
  EXPECT_EQ(log, (Events{"enter", "down", "up", "right"}));
  log.clear();
  in.Click({100, 100});
  EXPECT_EQ(log, (Events{"down", "up", "click"}));
  log.clear();
  in.Click({100, 100}, 2);
  EXPECT_EQ(log, (Events{"down", "up"})) << "the middle button: the button's click, which takes only the primary";

  // Two of the listener lists are emptied and the others left, so a right click now logs its up
  // and nothing else.
  b.RemovePointerDownAllListeners();
  b.RemoveRightClickAllListeners();
  log.clear();
  in.Click({100, 100}, 1);
  EXPECT_EQ(log, (Events{"up"}));
}

// The look is read from the material's "_type" value. In the test below it is 0 at rest, 1 while
// pressed with the pointer on the button, 2 after asking for Dark and 3 while gray.
int TypeOf(const Image& image) { return image.material()->GetInt("_type"); }
bool ButtonShader(const Image& image) { return image.material()->shader()->name() == "UI/Button"; }

TEST(UIButton, LightWhilePressedAndGrayWhileSet) {
  Screen s;
  SceneObject& o = s.Box("icon", 100, 100);
  SceneObject& label = s.e->scene().CreateObject("label", &o);
  Text& text = label.AddComponent<Text>();
  // The label lies over the icon; as a raycast target it could take the pointer events meant for
  // the button.
  text.SetRaycastTarget(false);
  // Get adds the component when the object has none and returns the existing one after that.
  UIButton* b = UIButton::Get(&o);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->m_init) << "ready before the object's own start";
  EXPECT_EQ(b->m_text.get(), &text);
  EXPECT_EQ(UIButton::Get(&o), b) << "one per object";
  b->SetText("go");
  EXPECT_EQ(text.text(), "go");
  Image& image = *o.GetComponent<Image>();
  InputDriver in(s.e);

  in.Move({100, 100});
  in.Press({100, 100});
  EXPECT_TRUE(ButtonShader(image));
  EXPECT_EQ(TypeOf(image), 1);
  in.Move({300, 100});
  EXPECT_EQ(TypeOf(image), 0);
  in.Move({100, 100});
  EXPECT_EQ(TypeOf(image), 1) << "back in while still pressed";
  in.Release();
  EXPECT_EQ(TypeOf(image), 0);

  b->SetGray(true);
  EXPECT_EQ(TypeOf(image), 3);
  in.Press({100, 100});
  in.Release();
  EXPECT_EQ(TypeOf(image), 3) << "gray wins over the pointer";
  // A look asked for while gray is not kept for later: once gray is lifted the value is 0, not 2,
  // and Dark has to be asked for again.
  b->SetShader(eBtnEffectTpye::Dark);
  EXPECT_EQ(TypeOf(image), 3);
  b->SetGray(false);
  EXPECT_EQ(TypeOf(image), 0);
  b->SetShader(eBtnEffectTpye::Dark);
  EXPECT_EQ(TypeOf(image), 2);

  SceneObject& bare = s.e->scene().CreateObject("bare", s.canvas);
  // Get succeeds on an object without an image; the error comes when a look has to be applied.
  UIButton* none = UIButton::Get(&bare);
  EXPECT_THROW(none->SetGray(true), std::logic_error) << "no image: a clear error, not a crash";
}

}  // namespace
