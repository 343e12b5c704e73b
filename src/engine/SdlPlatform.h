#pragma once
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;

// The SDL side of a run: a window and renderer when a display is there (or none, headless),
// the event pump that fills the input state and raises focus, pause and quit, and the screen
// settings applied where SDL can apply them. A graphics device that cannot be had again is
// reported as engine::PlatformLost.
class SdlPlatform {
 public:
  struct Options {
    bool headless = false;
    std::string title = "Outpost";
    int width = 1280;
    int height = 720;
  };

  SdlPlatform(Engine& engine, Options options);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool hasWindow() const { return window_ != nullptr; }
  bool quitRequested() const { return quit_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The SDL renderer's name ("opengl", "software", ...), or "" without a window.
  std::string rendererName() const;
  SDL_Window* window() const { return window_; }

  // Hooks the pump and presenter into the engine's loop.
  void Attach();
  void PumpEvents();
  void Present();

 private:
  void Handle(const SDL_Event& event);
  void ApplyScreen();
  void RecreateRenderer();

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool quit_ = false;
  bool focused_ = true;
};

}  // namespace engine
