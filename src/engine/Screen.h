#pragma once
#include <functional>

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

// Screen settings the host asks for. They are stored here and handed to the platform layer,
// which applies what its platform can (SDL's orientation hint, the screen saver, pacing).
class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int width, int height) { width_ = width, height_ = height; }

  // -1: no target (as fast as the display allows).
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps, Changed(); }
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout, Changed(); }

  ScreenOrientation orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation o) { orientation_ = o, Changed(); }
  bool autorotateToPortrait() const { return toPortrait_; }
  bool autorotateToPortraitUpsideDown() const { return toPortraitUpsideDown_; }
  bool autorotateToLandscapeLeft() const { return toLandscapeLeft_; }
  bool autorotateToLandscapeRight() const { return toLandscapeRight_; }
  void SetAutorotateToPortrait(bool b) { toPortrait_ = b, Changed(); }
  void SetAutorotateToPortraitUpsideDown(bool b) { toPortraitUpsideDown_ = b, Changed(); }
  void SetAutorotateToLandscapeLeft(bool b) { toLandscapeLeft_ = b, Changed(); }
  void SetAutorotateToLandscapeRight(bool b) { toLandscapeRight_ = b, Changed(); }

  // The platform layer's hook, called after every change.
  void SetApplier(std::function<void(const Screen&)> apply) {
    apply_ = std::move(apply);
    Changed();
  }

 private:
  void Changed() {
    if (apply_) apply_(*this);
  }

  int width_ = 1280;
  int height_ = 720;
  int targetFrameRate_ = -1;
  int sleepTimeout_ = kSystemSetting;
  ScreenOrientation orientation_ = ScreenOrientation::AutoRotation;
  bool toPortrait_ = true;
  bool toPortraitUpsideDown_ = true;
  bool toLandscapeLeft_ = true;
  bool toLandscapeRight_ = true;
  std::function<void(const Screen&)> apply_;
};

}  // namespace engine
