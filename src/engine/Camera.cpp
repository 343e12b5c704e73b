/*
 * Converts points and rays between world, viewport and screen, and keeps each camera registered
 * with Graphics while it lives. A world point goes through camera space to the viewport, where 0
 * to 1 spans the camera's rectangle, and through pixelRect to pixels; the way back reverses these
 * steps. Throughout, z is the distance along the camera's forward axis, not a normalized depth.
 */
#include "engine/Camera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

// The Graphics is remembered so that the destructor leaves the same one it joined; it must outlive
// the camera.
Camera::Camera() : graphics_(Engine::Current().graphics()) { graphics_.Add(this); }
Camera::~Camera() { graphics_.Remove(this); }

int Camera::targetWidth() const { return target_ ? target_->width() : graphics_.screenWidth(); }
int Camera::targetHeight() const { return target_ ? target_->height() : graphics_.screenHeight(); }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  // The rectangle is kept inside the target.
  const float x0 = Mathf::Clamp01(rect_.x) * w, y0 = Mathf::Clamp01(rect_.y) * h;
  // Both edges are clamped, not the width: x 0.75 and width 0.5 on an 800 pixel target run from
  // 600 to 800, a width of 200.
  const float x1 = Mathf::Clamp01(rect_.x + rect_.width) * w, y1 = Mathf::Clamp01(rect_.y + rect_.height) * h;
  return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  const Rect r = pixelRect();
  // An empty rectangle counts as square, which keeps the divisions by the aspect from dividing by
  // zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

void Camera::Render() { graphics_.Render(*this); }

Matrix4x4 Camera::worldToCameraSpace() const {
  const Transform& t = sceneObject().transform();
  // The scale is fixed at one, so scaling the camera's object does not change what it sees.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Vector3 Camera::CameraSpaceToViewport(Vector3 p) const {
  float nx = 0, ny = 0;
  if (orthographic_) {
    // The orthographic size is half the view's height: with size 5 and aspect 2, x = 10 gives nx =
    // 1, the right edge.
    nx = p.x / (orthographicSize_ * aspect());
    ny = p.y / orthographicSize_;
  } else {
    const float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    // Avoids dividing by zero in the camera's own plane. A point behind the camera has negative z
    // and comes out mirrored, so callers should look at the returned z before using x and y.
    const float z = p.z != 0 ? p.z : 1e-6f;
    nx = p.x / (z * t * aspect());
    ny = p.y / (z * t);
  }
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, p.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return CameraSpaceToViewport(worldToCameraSpace().MultiplyPoint3x4(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  Vector3 local;
  if (orthographic_) {
    local = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, v.z};
  } else {
    const float t = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    // The view widens with depth, so v.z matters: at 0 every viewport point lands on the camera's
    // position.
    local = {nx * v.z * t * aspect(), ny * v.z * t, v.z};
  }
  const Transform& tr = sceneObject().transform();
  return tr.position() + tr.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  const Transform& tr = sceneObject().transform();
  if (orthographic_) {
    // Parallel rays from the near plane.
    return Ray(ViewportToWorldPoint({v.x, v.y, near_}), tr.forward());
  }
  const Vector3 origin = tr.position();
  // Depth 1 merely picks a second point on the ray; any positive depth gives the same direction.
  return Ray(origin, ViewportToWorldPoint({v.x, v.y, 1}) - origin);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
  // TryCurrent lets this answer null when no engine is running; allCameras likewise gives an empty
  // list.
  Engine* e = Engine::TryCurrent();
  return e != nullptr ? e->graphics().mainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  Engine* e = Engine::TryCurrent();
  return e != nullptr ? e->graphics().liveCameras() : std::vector<Camera*>{};
}

}  // namespace engine
