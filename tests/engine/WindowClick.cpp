// A real window: Xvfb, SDL's window and renderer on it, and a button of a canvas clicked by
// the mouse as SDL reports it from that window (rows counted from the top there).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SdlPlatform.h"
#include "support/TestEngine.h"
#include "support/XvfbDisplay.h"

using namespace engine;
using testing_support::TestEngine;
using testing_support::XvfbDisplay;

namespace {

void Push(Uint32 type, Uint32 window, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = window;
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x, e.button.y = y;
  }
  SDL_PushEvent(&e);
}

TEST(Window, AClickInTheWindowPressesTheCanvasButton) {
  XvfbDisplay x(640, 480);
  ASSERT_TRUE(x.running()) << x.failure();
  setenv("DISPLAY", x.display().c_str(), 1);
  TestEngine e;
  SdlPlatform::Options options;
  options.width = 320;
  options.height = 240;
  SdlPlatform platform(*e, options);
  ASSERT_TRUE(platform.hasWindow());
  platform.Attach();
  EXPECT_EQ(e->screen().width(), 320);

  SceneObject& canvas = e->scene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<GraphicRaycaster>();
  e->scene().CreateObject("EventSystem").AddComponent<EventSystem>();
  SceneObject& o = e->scene().CreateObject("button", &canvas);
  Image& face = o.AddComponent<Image>();
  face.SetColor({0, 0.5f, 1, 1});
  RectTransform& r = RectTransform::Require(o);
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({0, 0});
  r.SetPivot({0, 0});
  r.SetSizeDelta({120, 60});
  r.SetPosition({100, 30, 0});  // 100..220 across, 30..90 up from the bottom
  Button& button = o.AddComponent<Button>();
  int clicks = 0;
  button.onClick().AddListener([&] { ++clicks; });
  e.Step(3, 0.016);

  // The button is on the window's picture: a pixel inside it is its blue.
  int w = 0, h = 0;
  const std::vector<uint8_t> pixel = e->graphics().ReadRGBA({150, 60, 1, 1}, w, h);
  ASSERT_EQ(pixel.size(), 4u);
  EXPECT_GT(pixel[2], 200);
  EXPECT_LT(pixel[0], 40);

  // The pointer goes to the button (a real move of the X pointer), then SDL's button events
  // in window coordinates: 60 up from the bottom of 240 rows is row 180 from the top.
  SDL_Window* window = platform.window();
  const Uint32 id = SDL_GetWindowID(window);
  SDL_WarpMouseInWindow(window, 160, 180);
  for (int i = 0; i < 50 && e->input().mousePosition() != Vector2{160, 60}; ++i) e.Step(1, 0.016);
  EXPECT_EQ(e->input().mousePosition(), (Vector2{160, 60})) << "the warped pointer as SDL saw it";
  EXPECT_EQ(button.currentState(), Selectable::State::Highlighted);
  Push(SDL_MOUSEBUTTONDOWN, id, 160, 180);
  e.Step(1, 0.016);
  EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
  Push(SDL_MOUSEBUTTONUP, id, 160, 180);
  e.Step(1, 0.016);
  EXPECT_EQ(clicks, 1);

  // A click beside it is not the button's.
  Push(SDL_MOUSEMOTION, id, 40, 40);
  Push(SDL_MOUSEBUTTONDOWN, id, 40, 40);
  e.Step(1, 0.016);
  Push(SDL_MOUSEBUTTONUP, id, 40, 40);
  e.Step(1, 0.016);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
