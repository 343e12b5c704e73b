#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/LayerMask.h"
#include "engine/Matrix4x4.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/RenderTarget.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Graphics;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Looks along its object's forward axis (+z) and draws the renderers it sees into its target
// texture, or onto the screen when it has none. Every live camera draws once per frame in
// the loop's render step, lowest depth first; Render() draws it once more, at once.
//
// Coordinates: viewport points run 0..1 across the camera's rectangle from its bottom-left
// corner, with z the distance in front of the camera in world units; screen points are
// pixels of the target from its bottom-left corner.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool o) { orthographic_ = o; }
  // Half the view's height in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  // The vertical field of view in degrees (perspective).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // The region of the target drawn into, 0..1 from the bottom-left corner.
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  const std::shared_ptr<RenderTarget>& targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }

  // The target's size in pixels (the screen's without a target texture).
  int targetWidth() const;
  int targetHeight() const;
  // The camera's rectangle in target pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Draws this camera into its target now.
  void Render();

  // World to the camera's own axes (x right, y up, z forward), without scale.
  Matrix4x4 worldToCameraSpace() const;
  // A point in camera axes to the viewport (z kept).
  Vector3 CameraSpaceToViewport(Vector3 p) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // The first live camera tagged "MainCamera", or null.
  static Camera* main();
  static std::vector<Camera*> allCameras();

 private:
  Graphics& graphics_;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  float depth_ = 0;
  Rect rect_{0, 0, 1, 1};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color background_{0.19215687f, 0.3019608f, 0.4745098f, 0};
  uint32_t cullingMask_ = LayerMask::kEverything;
  std::shared_ptr<RenderTarget> target_;
};

}  // namespace engine
