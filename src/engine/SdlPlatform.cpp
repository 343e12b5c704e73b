/*
 * Connects an Engine to SDL. The constructor makes the window and renderer and sets the screen's
 * size; Attach then hooks event pumping, presenting and screen settings into the engine. SDL
 * events are translated into input calls with the origin at the bottom left, and into focus, pause
 * and quit notices for the application and the scene. The graphics side borrows the renderer owned
 * here, so it is told to let go before the renderer is destroyed, both at the end and after a
 * device reset.
 */
#include "engine/SdlPlatform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"

namespace engine {

namespace {
// A desktop Linux without X11 or Wayland has no display; SDL would fall back to its
// off-screen driver, which shows nothing.
bool DisplayExpected() {
#if defined(__linux__) && !defined(__ANDROID__)
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
#else
  return true;
#endif
}

// SDL can start video successfully on a driver that shows nothing, so the driver's name is checked
// as well. It is null while video is not initialised.
bool RealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}
}  // namespace

// Failing to get a display or a window does not fail the construction: the run goes on with events
// only, or with a logged warning.
SdlPlatform::SdlPlatform(Engine& engine, Options options) : engine_(engine) {
  bool video = false;
  if (!options.headless && DisplayExpected()) {
    video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (video && !RealDisplay()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      video = false;
    }
  }
  if (!video) {
    // Events alone still turn Ctrl-C into a quit event.
    SDL_Init(SDL_INIT_EVENTS);
  }
  if (video) {
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      // Software drawing is the fallback where no accelerated renderer can be made.
      if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      // The screen is the renderer's picture: pointer positions and pixels share one size.
      int w = 0, h = 0;
      if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
      engine_.screen().SetSize(w, h);
      if (renderer_ != nullptr) engine_.graphics().UseWindowRenderer(renderer_);
    } else {
      engine_.log().Warning(std::string("no window: ") + SDL_GetError());
    }
  }
  // Without a window the screen still gets the requested size, so layout and pointer mapping have
  // something to work with.
  if (window_ == nullptr) engine_.screen().SetSize(options.width, options.height);
}

// The hooks capture this object and are removed first. The graphics side lets go of the renderer
// before it is destroyed, and the renderer goes before its window.
SdlPlatform::~SdlPlatform() {
  engine_.graphics().UseWindowRenderer(nullptr);
  engine_.loop().SetEventPump({});
  engine_.loop().SetPresenter({});
  engine_.screen().SetApplier({});
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::string SdlPlatform::rendererName() const {
  SDL_RendererInfo info;
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return {};
  return info.name;
}

void SdlPlatform::Attach() {
  engine_.loop().SetEventPump([this] { PumpEvents(); });
  engine_.loop().SetPresenter([this] { Present(); });
  // SetApplier calls the hook at once, so settings made before Attach are applied here too.
  engine_.screen().SetApplier([this](const Screen&) { ApplyScreen(); });
}

// Builds SDL's orientation hint, a list separated by spaces: auto-rotation with only LandscapeLeft
// and Portrait allowed gives "LandscapeLeft Portrait". A fixed orientation gives its single name
// and ignores the autorotate flags.
void SdlPlatform::ApplyScreen() {
  const Screen& s = engine_.screen();
  std::string orientations;
  auto add = [&](bool allowed, const char* name) {
    if (!allowed) return;
    if (!orientations.empty()) orientations += ' ';
    orientations += name;
  };
  switch (s.orientation()) {
    case ScreenOrientation::AutoRotation:
      add(s.autorotateToLandscapeLeft(), "LandscapeLeft");
      add(s.autorotateToLandscapeRight(), "LandscapeRight");
      add(s.autorotateToPortrait(), "Portrait");
      add(s.autorotateToPortraitUpsideDown(), "PortraitUpsideDown");
      break;
    case ScreenOrientation::LandscapeLeft: add(true, "LandscapeLeft"); break;
    case ScreenOrientation::LandscapeRight: add(true, "LandscapeRight"); break;
    case ScreenOrientation::Portrait: add(true, "Portrait"); break;
    case ScreenOrientation::PortraitUpsideDown: add(true, "PortraitUpsideDown"); break;
  }
  SDL_SetHint(SDL_HINT_ORIENTATIONS, orientations.c_str());
  // Just kNeverSleep holds the screen saver off; any other value, a number of seconds included,
  // leaves it to the system.
  if (s.sleepTimeout() == Screen::kNeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlPlatform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlPlatform::Handle(const SDL_Event& event) {
  Input& input = engine_.input();
  const float height = static_cast<float>(engine_.screen().height());
  // SDL counts y downward from the top: on a screen 720 high, y 100 becomes 620.
  auto toScreen = [&](float x, float y) { return Vector2{x, height - y}; };  // origin bottom-left
  // SDL numbers the middle button 2 and the right one 3, while the input state takes right as 1
  // and middle as 2. Other buttons give -1 and are dropped.
  auto mouseButton = [](uint8_t sdlButton) {
    switch (sdlButton) {
      case SDL_BUTTON_LEFT: return 0;
      case SDL_BUTTON_RIGHT: return 1;
      case SDL_BUTTON_MIDDLE: return 2;
      default: return -1;
    }
  };
  // Repeated events with the same state are swallowed, so the scene hears real changes alone.
  // focused_ starts true, so a gain right after the start is silent. The application is updated
  // first, so that scene callbacks find the new state there.
  auto focus = [&](bool hasFocus) {
    if (focused_ == hasFocus) return;
    focused_ = hasFocus;
    engine_.application().SetFocused(hasFocus);
    engine_.scene().NotifyFocus(hasFocus);
  };
  auto pause = [&](bool paused) {
    if (engine_.application().isPaused() == paused) return;
    engine_.application().SetPaused(paused);
    engine_.scene().NotifyPause(paused);
  };
  switch (event.type) {
    case SDL_QUIT: quit_ = true; engine_.application().Quit(); break;
    case SDL_APP_TERMINATING: quit_ = true; engine_.application().Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: pause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: pause(false); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine_.screen().SetSize(event.window.data1, event.window.data2);
      break;
    case SDL_MOUSEMOTION:
      // SDL also turns touches into mouse events. Those are skipped here and below, since the
      // finger cases already report them and one tap would count twice.
      if (event.motion.which != SDL_TOUCH_MOUSEID) input.MoveMouse(toScreen(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // The position goes in before the button, so the press or release happens where the event
      // took place.
      input.MoveMouse(toScreen(float(event.button.x), float(event.button.y)));
      if (int b = mouseButton(event.button.button); b >= 0) {
        event.type == SDL_MOUSEBUTTONDOWN ? input.PressMouse(b) : input.ReleaseMouse(b);
      }
      break;
    case SDL_MOUSEWHEEL: input.Scroll({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_RENDER_DEVICE_RESET: RecreateRenderer(); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window: (0.25, 0.25) on a 1280 by 720 screen
      // becomes (320, 540).
      const Vector2 p{event.tfinger.x * float(engine_.screen().width()), (1.0f - event.tfinger.y) * height};
      const int id = static_cast<int>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) input.BeginTouch(id, p);
      if (event.type == SDL_FINGERMOTION) input.MoveTouch(id, p);
      if (event.type == SDL_FINGERUP) {
        // The lifting event carries a position of its own, which is taken over before the touch
        // ends.
        input.MoveTouch(id, p);
        input.EndTouch(id);
      }
      break;
    }
    default: break;
  }
}

// The device behind the renderer is gone (a lost graphics context): a new renderer on the
// same window, or the end of the run when none can be made.
void SdlPlatform::RecreateRenderer() {
  if (window_ == nullptr) return;
  // Nothing may draw through the old renderer once it is destroyed below.
  engine_.graphics().UseWindowRenderer(nullptr);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  // renderer_ is null at this point, so the destructor does not destroy the old renderer a second
  // time.
  if (renderer_ == nullptr) throw PlatformLost(std::string("the renderer is gone: ") + SDL_GetError());
  engine_.graphics().UseWindowRenderer(renderer_);
  engine_.log().Warning("the graphics device was reset; drawing goes on with a new renderer");
}

void SdlPlatform::Present() {
  if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

}  // namespace engine
