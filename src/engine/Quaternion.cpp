/*
 * Builds rotations from angles, axes and directions, reads them back as Euler angles, and blends
 * between them. The builders return identity when a direction is too short to use. A quaternion
 * and its negative are the same rotation, so Angle and the blends allow for the sign of the dot
 * product.
 */
#include "engine/Quaternion.h"

#include <cmath>

namespace engine {

namespace {
// fmod keeps the sign, so -90 gives -90 and then 270. A tiny negative plus 360 can round to
// exactly 360, which the last line turns into 0 to keep the range half open.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Vector3 Quaternion::operator*(Vector3 v) const {
  // v + 2w (q × v) + 2 q × (q × v), with q the vector part.
  const Vector3 q{x, y, z};
  // The shortcut holds for unit quaternions only, and nothing is normalised here. A quarter turn
  // about y takes (0, 0, 1) to (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0).
  const Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
  const float n = std::sqrt(Dot(*this, *this));
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const float hx = xDegrees * Mathf::Deg2Rad * 0.5f, hy = yDegrees * Mathf::Deg2Rad * 0.5f,
              hz = zDegrees * Mathf::Deg2Rad * 0.5f;
  const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts first. eulerAngles undoes exactly this order, so the two must change
  // together.
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // The rotation matrix of y·x·z: m12 = -sin x, m02/m22 give y, m10/m11 give z.
  const Quaternion q = normalized();
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx), ey = 0, ez = 0;
  // Both atan2 pairs shrink with cos x, so within about a quarter of a degree of vertical they are
  // mostly rounding noise.
  if (std::fabs(sx) < 0.99999f) {
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: z folds into y.
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // Only y and z combined can be recovered here: Euler(90, 50, 20) reads back as (90, 30, 0).
    ey = std::atan2(-m20, m00);
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  // Half the angle, because rotating a vector applies the quaternion on both sides.
  const float h = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::FromAxes(Vector3 r, Vector3 u, Vector3 f) {
  // Columns r, u, f of the rotation matrix.
  const float trace = r.x + u.y + f.z;
  Quaternion q;
  // Each branch divides by four times a component that is large enough in its case. For a half
  // turn about y, w is 0 and the trace is -1; the u.y branch gets s = 4 and q = (0, 1, 0, 0).
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r == Vector3::zero()) {
    // Up and forward are parallel: any right at right angles to forward will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f).normalized();
  }
  // Up is rebuilt from forward and right, since the given up need not be at right angles to
  // forward; forward itself is kept exactly.
  return FromAxes(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  const float d = Vector3::Dot(a, b);
  // For opposite directions the cross product and 1 + d both vanish, leaving no axis. Any axis at
  // right angles to a serves for the half turn; up replaces right when a lies along right.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and w is 1 + cos, which normalise to the half-angle sine and
  // cosine. Forward to right gives (0, 1, 0, 1), a quarter turn about y.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float n = Dot(q, q);
  if (n < 1e-12f) return identity();
  // Dividing by the squared length makes this a true inverse for quaternions that are not unit
  // length too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // Differences below roughly 0.16 degrees read as exactly 0, which RotateTowards tests for before
  // it divides.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = b;
  float cosine = Dot(a, b);
  // Flipping one end takes the shorter way round.
  if (cosine < 0) {
    cosine = -cosine;
    to = {-b.x, -b.y, -b.z, -b.w};
  }
  float wa = 1.0f - t, wb = t;
  // Nearer than this, the sine is too small to divide by reliably, so the plain linear weights
  // stand and the final normalising corrects the length.
  if (cosine < 0.9995f) {
    const float angle = std::acos(cosine);
    const float s = std::sin(angle);
    wa = std::sin((1.0f - t) * angle) / s;
    wb = std::sin(t * angle) / s;
  }
  return Quaternion{a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // Flips b as in SlerpUnclamped. Mixing components directly is cheaper, but the turning speed
  // varies along the way.
  const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                    a.w + (b.w * sign - a.w) * t}
      .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a step of 30, t is 1/3. The cap at 1 prevents overshooting; a
  // negative step turns away from the target.
  return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

}  // namespace engine
