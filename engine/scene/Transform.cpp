// Transform hierarchy maths.
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternions.h"

namespace engine {

// Builds poses on demand by walking up the parent chain; no world value is cached, so moving an
// ancestor needs no update of its descendants. The world setters go the other way: they convert
// the given value into the parent's space and store only the local result. Position and parent
// changes are reported to the watcher, rotation and scale changes are not. In the matrix here a
// point is scaled first, then rotated, then translated, and the parent's matrix applies last.
Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1.0f), localScale_);
  return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  if (parent_ == nullptr) {
    return localPosition_;
  }
  // The w of 1 lets the parent's translation count: under an unrotated parent at (10, 0, 0) with
  // scale 2, local (1, 0, 0) lands at (12, 0, 0).
  return Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f));
}

Quaternion Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetPosition(const Vector3& worldPosition) {
  if (parent_ == nullptr) {
    localPosition_ = worldPosition;
  } else {
    localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(worldPosition, 1.0f));
  }
  NotifyMoved();
}

// Takes the parent's rotation off from the left, the reverse of rotation(): with a parent yaw of
// 90 degrees, a world yaw of 120 is stored as 30. Normalizing keeps rounding errors from building
// up.
void Transform::SetRotation(const Quaternion& worldRotation) {
  localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation)
                                      : glm::normalize(worldRotation);
}

Vector3 Transform::eulerAngles() const { return Quaternions::ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternions::Euler(degrees)); }
Vector3 Transform::localEulerAngles() const { return Quaternions::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = Quaternions::Euler(degrees); }

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate under a
// rotated child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::forward() const { return Quaternions::Forward(rotation()); }
Vector3 Transform::right() const { return Quaternions::Right(rotation()); }
Vector3 Transform::up() const { return Quaternions::Up(rotation()); }

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) {
    return;
  }
  SetRotation(Quaternions::LookRotation(direction, worldUp));
}

void Transform::RotateAroundOwnUp(float degrees) {
  // The turn is multiplied on the right, which makes the axis the object's own; on the left it
  // would be the parent's.
  localRotation_ = glm::normalize(localRotation_ * Quaternions::AngleAxis(degrees, Vector3(0.0f, 1.0f, 0.0f)));
}

void Transform::DetachFromParent() {
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    // Removing this way keeps the remaining siblings in order, which Find depends on.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    NotifyMoved();
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Refuses a parent from the object's own subtree, since a cycle would make every walk up the
  // parents endless.
  if (newParent == parent_ || newParent == this || (newParent != nullptr && newParent->IsChildOf(*this))) {
    return;
  }
  // The world pose and the activity depend on the old parent, so they are read before detaching.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = gameObject().activeInHierarchy();
  DetachFromParent();
  parent_ = newParent;
  if (newParent != nullptr) {
    newParent->children_.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3(1.0f);
    // Divides out the new parent's scale: world 6 under a parent of 2 stores 3. An axis where the
    // parent's scale is 0 stores the world value, avoiding a division by zero.
    localScale_ = Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z);
  }
  NotifyMoved();
  gameObject().OnHierarchyActivityMayHaveChanged(wasActive);
}

// Searches direct children only; among equal names the first in child order wins.
Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == childName) {
      return child;
    }
  }
  return nullptr;
}

// Also true for the transform itself, as the walk starts there.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &other) {
      return true;
    }
  }
  return false;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

}  // namespace engine
