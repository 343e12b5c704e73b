/*
 * Plays pointer, wheel and touch gestures to the two camera input components and compares the
 * whole list of events they send, in order. World builds a scene whose pixels are world units and
 * records each event as a line of text. Play makes a new World for a case, adds the component
 * under test, lets it settle, clears the record and then runs the gestures, so the expected lists
 * hold only what these caused. The last test leaves input aside and checks when a camera snapshot
 * is drawn and what state it leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "map/BattlefieldCamera.h"
#include "map/MapCamera.h"
#include "support/InputDriver.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::InputDriver;
using testing_support::TestEngine;
using Events = std::vector<std::string>;

namespace {

// Turns an event argument into short text. A missing value and an empty object reference both read
// "nil", and a kind not handled here reads "?", so it shows up as a mismatch in the expected
// events.
std::string Describe(const EventChannel::Arg& a) {
  if (std::holds_alternative<std::monostate>(a)) return "nil";
  if (auto* v = std::get_if<Vector3>(&a)) return fmt::format("({},{},{})", v->x, v->y, v->z);
  if (auto* v = std::get_if<Vector2>(&a)) return fmt::format("({},{})", v->x, v->y);
  if (auto* t = std::get_if<Touch>(&a)) return fmt::format("touch{}", t->fingerId);
  if (auto* o = std::get_if<ObjectRef<SceneObject>>(&a)) return *o ? (*o)->name() : "nil";
  return "?";
}

// A 200 x 200 screen over a world seen straight along +z by an orthographic camera (a screen
// pixel is a world unit): the ground (tagged "MapBackground") under x < 180 and a troop at
// (150, 150) standing in front of it. The interface: a button at the bottom-left corner and a
// bare label at the top-left one.
struct World {
  TestEngine e;
  Events events;
  Camera* camera = nullptr;

  // `bareFirst`: as in the program's first scene, objects tagged "Canvas" and "EventSystem"
  // that carry neither a raycaster nor an event system come before the interface's own.
  explicit World(bool bareFirst = false) {
    if (bareFirst) {
      e->scene().CreateObject("first canvas").SetTag("Canvas");
      e->scene().CreateObject("first events").SetTag("EventSystem");
    }
    e->screen().SetSize(200, 200);
    // The handler keeps a pointer to this World, so a World must stay where it was built and not
    // be copied or moved.
    e->events().Connect([this](const std::string& name, const std::vector<EventChannel::Arg>& args) {
      std::string line = name.substr(6);  // "EVENT_" off
      for (const auto& a : args) line += " " + Describe(a);
      events.push_back(line);
    });
    SceneObject& eye = e->scene().CreateObject("eye");
    camera = &eye.AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the height: 100 makes the view 200 units high on 200 pixels.
    // With the eye at (100, 100), pixel (x, y) looks at world (x, y), so the points in the events
    // can be read straight off the gestures.
    camera->SetOrthographicSize(100);
    eye.transform().SetPosition({100, 100, -10});
    // Centre 90 and width 180 cover x from 0 to 180. The depth of 0.5 around z = 0 puts the near
    // face at -0.25, the z of the hits on the ground.
    Box("ground", {90, 100, 0}, {180, 200, 0.5f}).SetTag("MapBackground");
    // Covers 140 to 160 both ways. Its near face is at z = -1 - 2 / 2 = -2, nearer to the eye than
    // the ground, so the ray meets the troop first.
    Box("troop", {150, 150, -1}, {20, 20, 2});

    SceneObject& canvas = e->scene().CreateObject("canvas");
    canvas.SetTag("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    SceneObject& system = e->scene().CreateObject("events");
    system.SetTag("EventSystem");
    system.AddComponent<EventSystem>();
    Element("button", 0, 0, canvas).AddComponent<Image>();
    // The second call finds the element made on the line above, so the image and the button sit on
    // one object.
    Element("button", 0, 0, canvas).AddComponent<Button>();
    Element("label", 0, 150, canvas).AddComponent<Text>().SetText("just words");
  }
  SceneObject& Box(const char* name, Vector3 center, Vector3 size) {
    SceneObject& o = e->scene().CreateObject(name);
    o.transform().SetPosition(center);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  // A 50 x 50 element whose bottom-left corner is at (x, y); the same name gives the same one.
  SceneObject& Element(const char* name, float x, float y, SceneObject& canvas) {
    if (SceneObject* found = canvas.FindChild(name)) return *found;
    SceneObject& o = e->scene().CreateObject(name, &canvas);
    // With anchors and pivot at zero, the position is the bottom-left corner measured from that of
    // the canvas, which is also the screen's.
    RectTransform& r = RectTransform::Require(o);
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta({50, 50});
    r.SetPosition({x, y, 0});
    return o;
  }
};

struct Case {
  const char* name;
  RuntimePlatform platform;
  std::function<void(InputDriver&)> act;
  Events expected;
};

// Runs one case in a World of its own, so no held button or finger carries over to the next. The
// flag picks the component, and both look through the same camera.
void Play(const Case& c, bool battlefield) {
  World w;
  w.e->application().SetPlatform(c.platform);
  SceneObject& holder = w.e->scene().CreateObject("input");
  if (battlefield) {
    holder.AddComponent<BattlefieldCamera>().this_camera = ObjectRef<Camera>(w.camera);
  } else {
    holder.AddComponent<MapCamera>().mapCamera = ObjectRef<Camera>(w.camera);
  }
  InputDriver in(w.e);
  w.e->application().SetPlatform(RuntimePlatform::Android);  // no moves while settling
  in.Frames(8);  // past the first tenth of a second
  w.e->application().SetPlatform(c.platform);
  // Drops whatever was sent while settling; the expected lists start with the first gesture.
  w.events.clear();
  c.act(in);
  EXPECT_EQ(w.events, c.expected) << c.name;
}

// The second argument is the object hit, and the ground counts as none: it gives a point and
// "nil", the troop gives its name. On a phone moves are sent only while a press is held, on a
// desktop without one too. A press that began over the world always gets its release event in
// these cases, with "nil nil" when the pointer ends over the interface or beyond the ground.
TEST(MapCamera, SendsTheEventsOfThePointerOverTheWorld) {
  const RuntimePlatform phone = RuntimePlatform::Android, desktop = RuntimePlatform::LinuxPlayer;
  const std::vector<Case> cases = {
      {"a press and release on the background", phone,
       [](InputDriver& in) {
         in.Press({100, 100});
         in.Release();
       },
       {"MAP_MOUSE_DOWN (100,100,-0.25) nil", "MAP_MOUSE_UP (100,100,-0.25) nil"}},
      {"a press on a troop", phone, [](InputDriver& in) { in.Press({150, 150}); }, {"MAP_MOUSE_DOWN (150,150,-2) troop"}},
      {"held and moved on a phone: a move each frame", phone,
       [](InputDriver& in) {
         in.Press({100, 100});
         // Move steps a frame by itself, so it and the Frame after it make two moves at the same
         // point.
         in.Move({110, 100});
         in.Frame();
       },
       {"MAP_MOUSE_DOWN (100,100,-0.25) nil", "MAP_MOUSE_MOVE (110,100,-0.25) nil", "MAP_MOUSE_MOVE (110,100,-0.25) nil"}},
      {"no button on a phone: nothing", phone, [](InputDriver& in) { in.Move({110, 100}); }, {}},
      {"no button on a desktop: moves", desktop,
       [](InputDriver& in) {
         in.Move({110, 100});
         in.Frame();
       },
       {"MAP_MOUSE_MOVE (110,100,-0.25) nil", "MAP_MOUSE_MOVE (110,100,-0.25) nil"}},
      {"released over the interface", phone,
       [](InputDriver& in) {
         in.Press({100, 100});
         // (20, 20) lies on the button, which covers 0 to 50 both ways, so no move is sent from
         // there although the press is still held.
         in.Move({20, 20});
         in.Release();
       },
       {"MAP_MOUSE_DOWN (100,100,-0.25) nil", "MAP_MOUSE_UP nil nil"}},
      {"released where the ray hits nothing", phone,
       [](InputDriver& in) {
         in.Press({100, 100});
         // The ground ends at x = 180, so the ray at 190 meets nothing: no move, and a release
         // without a point.
         in.Move({190, 50});
         in.Release();
       },
       {"MAP_MOUSE_DOWN (100,100,-0.25) nil", "MAP_MOUSE_UP nil nil"}},
      {"the wheel over the world, then with the button held, then over the interface", phone,
       [](InputDriver& in) {
         in.Wheel({100, 100}, {0, 2});
         in.Press({100, 100});
         // With the button held, the wheel sends no scroll event; the frame counts as an ordinary
         // held move.
         in.Wheel({100, 100}, {0, 1});
         in.Release();
         in.Wheel({20, 20}, {0, 1});
       },
       {"MAP_MOUSE_SCROLL (0,2)", "MAP_MOUSE_DOWN (100,100,-0.25) nil", "MAP_MOUSE_MOVE (100,100,-0.25) nil",
        "MAP_MOUSE_UP (100,100,-0.25) nil"}},
      {"two fingers: only the two-finger event, then a tenth of a second of nothing", phone,
       [](InputDriver& in) {
         in.TouchDown(1, {100, 100});
         in.TouchDown(2, {120, 100});
         // The frame in which the second finger lifts still reports both touches, hence the second
         // two-finger event.
         in.TouchUp(2);
         in.TouchUp(1);  // within the tenth: its release is not reported
         // Waits out the pause, after which a new touch is an ordinary press again.
         in.Frames(5);
         in.TouchDown(1, {100, 100});
       },
       {"MAP_MOUSE_DOWN (100,100,-0.25) nil", "MAP_MULTY_TOUCH touch1 touch2", "MAP_MULTY_TOUCH touch1 touch2",
        "MAP_MOUSE_DOWN (100,100,-0.25) nil"}},
  };
  for (const Case& c : cases) Play(c, false);
}

// The tagged objects without the components come first in this scene, so a search that stopped at
// the first match would find no raycaster and treat the button as open world.
TEST(MapCamera, TakesTheInterfaceFromTheTaggedObjectsThatCarryIt) {
  World w(true);
  w.e->application().SetPlatform(RuntimePlatform::Android);
  w.e->scene().CreateObject("input").AddComponent<MapCamera>().mapCamera = ObjectRef<Camera>(w.camera);
  InputDriver in(w.e);
  in.Frames(8);
  w.events.clear();
  in.Press({20, 20});
  in.Release();
  // The press sends nothing, but the release is reported all the same, without a point or an
  // object.
  EXPECT_EQ(w.events, (Events{"MAP_MOUSE_UP nil nil"})) << "the press on the button is the interface's";
  EXPECT_FALSE(w.e.Logged("input: no object tagged \"Canvas\" with a raycaster"));
}

// These events carry only the hit point: the troop at (150, 150) shows merely as z = -2. The wheel
// has no event of its own here, so on a desktop it leaves just the move of that frame.
TEST(BattlefieldCamera, SendsTheHitPointAndOnlyButtonsAndImagesBlockIt) {
  const RuntimePlatform phone = RuntimePlatform::Android, desktop = RuntimePlatform::WindowsPlayer;
  const std::vector<Case> cases = {
      {"press and release", phone,
       [](InputDriver& in) {
         in.Press({150, 150});
         in.Release();
       },
       {"BATTLEFIELD_MOUSE_DOWN (150,150,-2)", "BATTLEFIELD_MOUSE_UP (150,150,-2)"}},
      {"released over a button", phone,
       [](InputDriver& in) {
         in.Press({100, 100});
         in.Move({20, 20});
         in.Release();
       },
       {"BATTLEFIELD_MOUSE_DOWN (100,100,-0.25)", "BATTLEFIELD_MOUSE_UP nil"}},
      {"released over a bare label: the world hears it", phone,
       [](InputDriver& in) {
         // (20, 170) is on the label, which covers 150 to 200 in y. It has neither image nor
         // button, so the ray goes on to the ground behind it.
         in.Press({20, 170});
         in.Release();
       },
       {"BATTLEFIELD_MOUSE_DOWN (20,170,-0.25)", "BATTLEFIELD_MOUSE_UP (20,170,-0.25)"}},
      {"no wheel events, moves on a desktop", desktop,
       [](InputDriver& in) { in.Wheel({100, 100}, {0, 1}); },
       {"BATTLEFIELD_MOUSE_MOVE (100,100,-0.25)"}},
      {"two fingers", phone,
       [](InputDriver& in) {
         in.TouchDown(4, {100, 100});
         in.TouchDown(5, {110, 100});
       },
       {"BATTLEFIELD_MOUSE_DOWN (100,100,-0.25)", "BATTLEFIELD_MULTY_TOUCH touch4 touch5"}},
  };
  for (const Case& c : cases) Play(c, true);
}

TEST(BattlefieldCamera, TheSnapshotDrawsTheChildCamerasIntoTheTexture) {
  World w;
  BattlefieldCamera& battle = w.e->scene().CreateObject("battle").AddComponent<BattlefieldCamera>();
  battle.this_camera = ObjectRef<Camera>(w.camera);
  SceneObject& group = w.e->scene().CreateObject("group");
  auto shot = [&](const char* name, Color background, Rect viewport) {
    Camera& c = w.e->scene().CreateObject(name, &group).AddComponent<Camera>();
    c.SetBackgroundColor(background);
    c.SetRect(viewport);
    // An empty mask draws no objects, so each camera only fills its viewport with its background
    // and the pixels are known in advance.
    c.SetCullingMask(0);
  };
  shot("back", {1, 0, 0, 1}, {0, 0, 1, 1});
  // Half of a texture 8 pixels wide is columns 0 to 3, so pixel (1, 1) ends up blue and (6, 2)
  // keeps the red of the first camera.
  shot("front", {0, 0, 1, 1}, {0, 0, 0.5f, 1});  // the later child draws over the earlier
  group.SetActive(false);
  auto tex = std::make_shared<Texture>(8, 4);
  // One frame lets the component start and register itself before a snapshot is asked for.
  w.e.Step();
  EXPECT_EQ(CameraSnapshot::Registered(), &battle);

  // Only asks for the snapshot; the drawing happens within the next Step, which is why the pixels
  // are read after it.
  battle.DoCameraTexture(group, tex);
  EXPECT_FALSE(group.activeSelf()) << "nothing before the end of the frame";
  w.e.Step();
  EXPECT_EQ(tex->GetPixel32(1, 1), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(tex->GetPixel32(6, 2), (Color32{255, 0, 0, 255}));
  EXPECT_FALSE(group.activeSelf());
  // Everything borrowed for the drawing must be given back: the temporary target, the active
  // render target and the target of each child camera. Otherwise later frames would go on drawing
  // into the texture.
  EXPECT_FALSE(battle.rt);
  EXPECT_FALSE(w.e->graphics().activeRenderTarget());
  // Has to run before the child without a camera is added below, since it uses each child's camera
  // unchecked.
  for (SceneObject* child : group.children()) EXPECT_FALSE(child->GetComponent<Camera>()->targetTexture());

  // With its own camera switched off it does nothing.
  auto untouched = std::make_shared<Texture>(8, 4);
  w.camera->SetEnabled(false);
  battle.DoCameraTexture(group, untouched);
  w.e.Step();
  // A new texture is all zero, so an unchanged pixel shows that nothing was drawn.
  EXPECT_EQ(untouched->GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
  // Switched on again, or the next request would do nothing and never reach the child without a
  // camera.
  w.camera->SetEnabled(true);

  // A child without a camera: the snapshot stops there, says so, and puts everything back.
  w.e->scene().CreateObject("no camera", &group);
  battle.DoCameraTexture(group, tex);
  w.e.Step();
  EXPECT_TRUE(w.e.Logged("camera snapshot: no camera has no camera"));
  EXPECT_FALSE(group.activeSelf());
  EXPECT_FALSE(w.e->graphics().activeRenderTarget());
}

}  // namespace
