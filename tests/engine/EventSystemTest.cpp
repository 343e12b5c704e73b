/*
 * Drives a canvas with simulated mouse, touch and wheel input and checks which objects hear which
 * pointer events, in what order. InputDriver feeds the input, the raycaster finds the objects
 * under the pointer, and the event system calls handlers on the recorders, which append to one
 * shared log that is compared with the expected list. Ui builds the scene with boxes placed in
 * screen coordinates. Further tests query the raycaster directly and follow a Button through its
 * states, tints and clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/PointerEventData.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "support/InputDriver.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::InputDriver;
using testing_support::TestEngine;
using Events = std::vector<std::string>;

namespace {

// Writes down every pointer event its object hears, as "name:event".
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IInitializePotentialDragHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler,
                  IScrollHandler {
  // Belongs to the test and is shared by the recorders of a scene, so the order between objects is
  // kept as well.
  Events* log;
  // Not set back after a drag, so a recorder notes one drag event in its life.
  bool dragged = false;
  explicit Recorder(Events* l) : log(l) {}
  void Note(const char* what, const PointerEventData& e) {
    std::string s = sceneObject().name() + ":" + what;
    // The left button gets no suffix. Others add their number, so a right press on a is
    // "a:down/1".
    if (e.button != InputButton::Left) s += "/" + std::to_string(static_cast<int>(e.button));
    log->push_back(s);
  }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Note("init", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override {
    if (!dragged) Note("drag", e);  // once: the number of moves is not what is tested
    dragged = true;
  }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  void OnDrop(PointerEventData& e) override { Note("drop", e); }
  void OnScroll(PointerEventData& e) override { Note("scroll", e); }
};

// Drag handlers only on objects that take drags; others hear the rest.
struct PlainRecorder : Component,
                       IPointerEnterHandler,
                       IPointerExitHandler,
                       IPointerDownHandler,
                       IPointerUpHandler,
                       IPointerClickHandler,
                       IDropHandler {
  Events* log;
  explicit PlainRecorder(Events* l) : log(l) {}
  // Writes the same format as Recorder, since both kinds add to one log.
  void Note(const char* what, const PointerEventData& e) {
    std::string s = sceneObject().name() + ":" + what;
    if (e.button != InputButton::Left) s += "/" + std::to_string(static_cast<int>(e.button));
    log->push_back(s);
  }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnDrop(PointerEventData& e) override { Note("drop", e); }
};

struct Ui {
  TestEngine e;
  SceneObject* canvas = nullptr;

  Ui() {
    e->screen().SetSize(400, 300);
    // Pointer events need all three parts: a Canvas, a raycaster on it to find targets, and an
    // EventSystem to send the events.
    canvas = &e->scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    e->scene().CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  // An image of that size whose bottom-left corner is at (x, y) on the screen.
  SceneObject& Box(const char* name, float x, float y, float w, float h, SceneObject* parent = nullptr) {
    // The box hangs under the canvas unless a parent is given. Its coordinates are the screen's in
    // both cases: a child at (250, 50) in a box at (200, 0) is 50 to the right of that box's left
    // edge.
    SceneObject& o = e->scene().CreateObject(name, parent ? parent : canvas);
    // The image is what the raycaster can hit; an object without a graphic would let the pointer
    // through.
    o.AddComponent<Image>();
    RectTransform& r = RectTransform::Require(o);
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta({w, h});
    r.SetPosition({x, y, 0});
    return o;
  }
};

TEST(EventSystem, PointerEventsReachTheRightObjectsInOrder) {
  struct Case {
    const char* name;
    std::function<void(InputDriver&)> act;
    Events expected;
  };
  // The points refer to the boxes made in the loop below: a covers 0 to 100 both ways, b 200 to
  // 400 across and 0 to 200 up with child inside it, and drag 100 to 200 across and 200 to 300 up.
  // In the drag case the pointer has left the box before the threshold check starts the drag, so
  // exit comes before begin. On release the source hears up, the target drop, and the source end.
  const std::vector<Case> cases = {
      {"a click", [](InputDriver& in) { in.Click({50, 50}); }, {"a:enter", "a:down", "a:up", "a:click"}},
      {"pressed on one, released on another",
       [](InputDriver& in) {
         // The release goes to a, where the press began. It is no click because the pointer is
         // over b by then, and b hears neither up nor drop, as nothing was being dragged.
         in.Press({50, 50});
         in.Move({220, 20});
         in.Release();
       },
       {"a:enter", "a:down", "a:exit", "b:enter", "a:up"}},
      {"pressed, out and back in: still a click",
       [](InputDriver& in) {
         // What counts is the object under the pointer at the release, not the way there: (60, 50)
         // is inside a again.
         in.Press({50, 50});
         in.Move({220, 20});
         in.Move({60, 50});
         in.Release();
       },
       {"a:enter", "a:down", "a:exit", "b:enter", "b:exit", "a:enter", "a:up", "a:click"}},
      {"a right click goes to the right button's pointer",
       [](InputDriver& in) { in.Click({50, 50}, 1); },
       {"a:enter", "a:down/1", "a:up/1", "a:click/1"}},
      {"into the child: the parent is not left",
       [](InputDriver& in) {
         // (220, 20) is in b beside the child, (260, 60) in the child, and (390, 290) above both.
         // Coming back from the child gives b no second enter, since the pointer had not left it.
         in.Move({220, 20});
         in.Move({260, 60});
         in.Move({220, 20});
         in.Move({390, 290});
       },
       {"b:enter", "child:enter", "child:exit", "b:exit"}},
      {"straight into the child: enter goes up from it",
       [](InputDriver& in) { in.Move({260, 60}); },
       {"child:enter", "b:enter"}},
      {"a drag from the drag area to a drop target",
       [](InputDriver& in) { in.Drag({150, 250}, {220, 20}, 4); },
       {"drag:enter", "drag:down", "drag:init", "drag:exit", "drag:begin", "drag:drag", "b:enter", "drag:up",
        "b:drop", "drag:end"}},
      {"moving less than the threshold is no drag",
       [](InputDriver& in) { in.Drag({150, 250}, {155, 252}, 2); },
       {"drag:enter", "drag:down", "drag:init", "drag:up", "drag:click"}},
      {"a tap", [](InputDriver& in) {
         // A finger that lifts is no longer over anything, so a tap ends with an exit where a
         // mouse click does not.
         in.TouchDown(3, {50, 50});
         in.TouchUp(3);
       },
       {"a:enter", "a:down", "a:up", "a:click", "a:exit"}},
      {"two fingers are two pointers",
       [](InputDriver& in) {
         // The fingers overlap in time, and each keeps its own pressed object: lifting the first
         // clicks a while b is still held.
         in.TouchDown(1, {50, 50});
         in.TouchDown(2, {220, 20});
         in.TouchUp(1);
         in.TouchUp(2);
       },
       {"a:enter", "a:down", "b:enter", "b:down", "a:up", "a:click", "a:exit", "b:up", "b:click", "b:exit"}},
      {"the wheel", [](InputDriver& in) { in.Wheel({160, 260}, {0, -1}); }, {"drag:enter", "drag:scroll"}},
      {"nothing under the pointer", [](InputDriver& in) { in.Click({150, 50}); }, {}},
  };
  for (const Case& c : cases) {
    // A new scene and log for each case, so that no hover or press carries over from the one
    // before.
    Ui ui;
    Events log;
    ui.Box("a", 0, 0, 100, 100).AddComponent<PlainRecorder>(&log);
    SceneObject& b = ui.Box("b", 200, 0, 200, 200);
    b.AddComponent<PlainRecorder>(&log);
    ui.Box("child", 250, 50, 50, 50, &b).AddComponent<PlainRecorder>(&log);
    ui.Box("drag", 100, 200, 100, 100).AddComponent<Recorder>(&log);
    InputDriver in(ui.e);
    // Gives the mouse a known start over empty canvas, so the first enter in the log comes from
    // the case itself.
    in.Move({150, 150});  // over nothing
    c.act(in);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST(EventSystem, TheRaycasterFindsTheTopmostTargetInsideItsMasks) {
  Ui ui;
  SceneObject& under = ui.Box("under", 0, 0, 200, 200);
  SceneObject& over = ui.Box("over", 50, 50, 100, 100);
  SceneObject& ghost = ui.Box("ghost", 0, 0, 400, 300);
  // The last box added directly to the canvas so far and as large as the screen, it would head
  // each result below if it took raycasts.
  ghost.GetComponent<Image>()->SetRaycastTarget(false);
  SceneObject& view = ui.Box("view", 250, 0, 100, 100);
  view.AddComponent<RectMask2D>();
  // Reaches from 250 to 400 across, but its mask ends at 350. The point (380, 50) is therefore
  // inside this box and still hits nothing.
  ui.Box("inside", 250, 0, 150, 100, &view);
  ui.e.Step();

  EventSystem* events = EventSystem::current();
  ASSERT_NE(events, nullptr);
  // Returns the names of the objects hit at p in the raycaster's order, topmost first: later
  // siblings before earlier ones, children before their parent.
  auto top = [&](Vector2 p) {
    PointerEventData d;
    d.position = p;
    std::vector<RaycastResult> hits;
    events->RaycastAll(d, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    return names;
  };
  EXPECT_EQ(top({100, 100}), (std::vector<std::string>{"over", "under"}));
  EXPECT_EQ(top({10, 10}), (std::vector<std::string>{"under"}));
  EXPECT_EQ(top({300, 50}), (std::vector<std::string>{"inside", "view"}));
  EXPECT_EQ(top({380, 50}), (std::vector<std::string>{})) << "what of 'inside' lies outside the mask is hidden";
  // Takes effect without another frame: the next raycast already passes through it.
  over.SetActive(false);
  EXPECT_EQ(top({100, 100}), (std::vector<std::string>{"under"}));
  (void)under;
}

TEST(Button, ShowsItsStatesAndClicksOnlyWhenUsable) {
  Ui ui;
  SceneObject& o = ui.Box("button", 0, 0, 100, 100);
  Button& button = o.AddComponent<Button>();
  ColorBlock colors;
  // With no fade a tint can be checked straight after the input that causes it.
  colors.fadeDuration = 0;
  button.SetColors(colors);
  int clicks = 0;
  button.onClick().AddListener([&] { ++clicks; });
  Image& image = *o.GetComponent<Image>();
  InputDriver in(ui.e);

  in.Move({200, 200});
  EXPECT_EQ(image.tint(), colors.normalColor);
  in.Move({50, 50});
  EXPECT_EQ(button.currentState(), Selectable::State::Highlighted);
  EXPECT_EQ(image.tint(), colors.highlightedColor);
  in.Press({50, 50});
  EXPECT_EQ(image.tint(), colors.pressedColor);
  // The button is still held. Outside it looks normal, back inside it looks pressed again, and the
  // release there counts as one click.
  in.Move({200, 200});
  EXPECT_EQ(button.currentState(), Selectable::State::Normal) << "pressed but outside";
  in.Move({50, 50});
  EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
  in.Release();
  EXPECT_EQ(clicks, 1);
  in.Click({50, 50}, 1);
  EXPECT_EQ(clicks, 1) << "a right click";
  button.SetInteractable(false);
  // The tint changes in the call itself; no frame runs in between.
  EXPECT_EQ(image.tint(), colors.disabledColor);
  in.Click({50, 50});
  EXPECT_EQ(clicks, 1);

  // With a fade the tint moves over the fade time.
  button.SetInteractable(true);
  colors.fadeDuration = 0.1f;
  button.SetColors(colors);
  in.Press({50, 50});
  // Taken soon after the press, while the 0.1 s fade is still on its way. The frames that follow
  // carry it to its end.
  const Color partway = image.tint();
  EXPECT_NE(partway, colors.pressedColor);
  in.Frames(6);
  EXPECT_EQ(image.tint(), colors.pressedColor);
}

}  // namespace
