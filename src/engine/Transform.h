#pragma once
#include <cstddef>
#include <string_view>

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

// Where a scene object is: its position, rotation and scale relative to its parent, and the
// world placement that follows from the chain of parents. Every scene object has exactly one
// (a user-interface element's is a RectTransform, which derives from this). The hierarchy
// itself is the scene object's; this class reads and changes it in placement terms.
// World values are computed when asked for and kept until this transform or one of its
// parents moves.
class Transform : public Component {
 public:
  Transform() = default;

  // Hierarchy.
  Transform* parent() const;
  // Moves the object under `parent` (null: to the scene root) as its last child. With
  // `worldPositionStays` the object keeps its world placement; otherwise its local values
  // are kept and it moves with its new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  // A child by name, or a path of names ("a/b/c") below this transform.
  Transform* Find(std::string_view nameOrPath) const;
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Local placement.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // World placement.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 p, const Quaternion& q);
  // The scale along each local axis in world terms (exact without skew from rotated parents).
  Vector3 lossyScale() const;
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  // Directions turn with the rotation only; vectors are scaled too.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(Vector3 offset, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

  // Set whenever the placement changes (here or through a parent); cleared by whoever reads it.
  bool hasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) { hasChanged_ = changed; }

  bool HasFrameCallbacks() const override { return false; }

 protected:
  // Called after the placement of this transform changed, directly or through a parent.
  virtual void OnPlacementChanged() {}

 private:
  friend class SceneObject;
  void MarkDirty();
  void UpdateWorld() const;
  void CopyLocalFrom(const Transform& other);

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable bool worldDirty_ = true;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable Vector3 lossyScale_ = Vector3::one();
  bool hasChanged_ = true;
};

}  // namespace engine
