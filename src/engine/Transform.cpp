/*
 * Stores placement relative to the parent and derives the world matrix, rotation and scale from it
 * on demand. Local setters write a field and call MarkDirty, which passes the stale flag down the
 * hierarchy; world getters call UpdateWorld, which pulls fresh values from the parent chain. World
 * setters convert their argument into the parent's space and go through the local setters, so the
 * local fields are the one source of truth. Hierarchy calls are forwarded to the scene object.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
  SceneObject* p = sceneObject().parent();
  return p != nullptr ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  sceneObject().SetParent(parent != nullptr ? &parent->sceneObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const { return sceneObject().childCount(); }

Transform* Transform::GetChild(size_t index) const {
  SceneObject* child = sceneObject().GetChild(index);
  return child != nullptr ? &child->transform() : nullptr;
}

// Walks one name per turn: "a/b" looks up "a" here, then "b" under it. A trailing slash is
// ignored, and an empty path gives null rather than this transform.
Transform* Transform::Find(std::string_view nameOrPath) const {
  const SceneObject* current = &sceneObject();
  while (!nameOrPath.empty()) {
    const size_t slash = nameOrPath.find('/');
    current = current->FindChild(nameOrPath.substr(0, slash));
    if (current == nullptr) return nullptr;
    nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  }
  return current == &sceneObject() ? nullptr : &current->transform();
}

Transform& Transform::root() {
  SceneObject* o = &sceneObject();
  while (o->parent() != nullptr) o = o->parent();
  return o->transform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // A transform counts as a child of itself here.
  return &ancestor == this || sceneObject().IsChildOf(ancestor.sceneObject());
}

size_t Transform::GetSiblingIndex() const { return sceneObject().siblingIndex(); }
void Transform::SetSiblingIndex(size_t index) { sceneObject().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { sceneObject().SetSiblingIndex(static_cast<size_t>(-1)); }

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  // These two come before the early return, so a second move still sets the flag and calls the
  // hook while the world values are stale.
  hasChanged_ = true;
  OnPlacementChanged();
  if (worldDirty_) return;  // its children are dirty already: a clean child needs a clean parent
  worldDirty_ = true;
  for (SceneObject* child : sceneObject().children()) child->transform().MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // Asking the parent brings its own chain up to date first. That keeps the rule MarkDirty relies
  // on: a transform is clean only if its parents are.
  if (const Transform* p = parent()) {
    // The parent's matrix stands on the left, so a point is placed by the local values first and
    // by the parent after.
    world_ = p->localToWorldMatrix() * local;
    worldRotation_ = (p->rotation() * localRotation_).normalized();
    lossyScale_ = Vector3::Scale(p->lossyScale(), localScale_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  worldDirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

Vector3 Transform::position() const {
  const Matrix4x4& w = localToWorldMatrix();
  return {w.m[0][3], w.m[1][3], w.m[2][3]};
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return lossyScale_;
}

void Transform::SetPosition(Vector3 p) {
  const Transform* par = parent();
  SetLocalPosition(par != nullptr ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  const Transform* par = parent();
  // Undoes the parent's turn first: under a parent at 90 degrees about y, a world rotation of 120
  // about y is stored as 30.
  SetLocalRotation(par != nullptr ? Quaternion::Inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, const Quaternion& q) {
  SetRotation(q);
  SetPosition(p);
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // A turn multiplied on the right is about the object's own axes; on the left, as below, it is
    // about the world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // Both arguments are worked out from the old placement before either is set. Half a turn about y
  // around the origin takes (2, 0, 0) to (-2, 0, 0) and turns the object with it.
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 forward = worldPosition - position();
  // A target within a millionth of a unit gives no usable direction, so the rotation stays.
  if (forward.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::CopyLocalFrom(const Transform& other) {
  // Fields are written directly so that the three changes cost one MarkDirty.
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  MarkDirty();
}

}  // namespace engine
