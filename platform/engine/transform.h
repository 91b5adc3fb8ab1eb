#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Transform final : public Component {
 public:
  const char* TypeName() const override { return "Transform"; }

  // Local pose, relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = EulerToQuaternion(degrees); }

  // World pose.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * vec::forward; }
  Vector3 right() const { return rotation() * vec::right; }
  Vector3 up() const { return rotation() * vec::up; }
  // Turns the object so +Z points along `direction` (a zero direction keeps the facing).
  void SetForward(const Vector3& direction);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec::up);

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta) { SetPosition(position() + delta); }
  void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuaternion(eulerDegrees)); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Reparents. With worldPositionStays the world pose is kept (the local one
  // recomputed), otherwise the local pose is kept. Cycles are refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;
  // First direct child with this name, or a path "a/b/c".
  Transform* Find(const std::string& path) const;

 private:
  friend class GameObject;
  friend class Engine;
  void DetachChild(Transform* child);

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
