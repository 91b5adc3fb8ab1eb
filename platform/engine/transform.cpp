/*
 * Derives world poses from stored local ones by walking up the parent chain, and converts world
 * values back into local ones through the parent. Nothing is cached, so each world query costs
 * time in proportion to depth but is never stale. Sibling order lives in the parent's children_
 * or, for objects without a parent, in the scene's roots_. SetParent moves an object between those
 * lists and then tells the engine about a possible change of activity.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

Matrix4 Transform::localToWorldMatrix() const {
  // Applied right to left: scale, rotate, then translate. With scale 2, a 90 degree turn about Z
  // and position (5,0,0), the point (1,0,0) becomes (2,0,0), (0,2,0) and finally (5,2,0).
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f));
}

Quaternion Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies scales per axis and ignores rotation, so under an unevenly scaled parent a rotated
// child gets only an approximation.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left; swapping the
  // factors would turn about the wrong axes.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
}

void Transform::SetForward(const Vector3& direction) {
  if (SqrMagnitude(direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, vec::up));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the facing is kept.
  if (SqrMagnitude(d) < 1e-12f) return;
  SetRotation(LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  // A w of 0 drops the translation, while rotation and scale still apply.
  return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
  }
  if (Scene* s = gameObject()->scene()) {
    auto& roots = s->roots_;
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [&](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Erasing first makes the index count positions among the remaining items, and the clamp must
    // use that shorter size. Moving A to 5 in [A,B,C] leaves [B,C], clamps to 2 and gives [B,C,A].
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
  };
  if (parent_)
    move(parent_->children_, this);
  else if (Scene* s = gameObject()->scene())
    move(s->roots_, gameObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// An object counts as its own child here, and SetParent relies on that to refuse self-parenting.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  std::size_t start = 0;
  while (current) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    // Each level follows only the first child with a matching name. For "a/b" the first pass picks
    // "a" and continues after the slash; the second finds no slash and returns "b" or null.
    if (!next || slash == std::string::npos) return next;
    current = next;
    start = slash + 1;
  }
  return nullptr;
}

// Leaves the child's own parent_ untouched; SetParent overwrites it right afterwards.
void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make root() and the recursive pose queries run forever.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot parent an object to itself or to one of its children: " + gameObject()->name());
    return;
  }
  GameObject* go = gameObject();
  // World pose, activity and scene must be read before parent_ changes, because the pose is
  // computed through the old parent.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  const bool wasActive = go->activeInHierarchy();
  Scene* scene = go->scene();

  if (parent_) {
    parent_->DetachChild(this);
  } else if (scene) {
    std::erase(scene->roots_, go);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    go->scene_ = scene;
    if (scene) scene->roots_.push_back(go);
  }

  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    // A world scale of 4 under a parent scaled by 2 gives a local scale of 2. Where the parent's
    // scale is 0, the old world value is kept to avoid dividing by zero.
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  if (auto* e = Engine::TryCurrent()) e->OnActiveChanged(go, wasActive);
}

}  // namespace engine
