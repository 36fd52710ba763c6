// Position, rotation and scale of a scene object, local to its parent, with the world pose derived on demand.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TransformWatcher.h"

namespace engine {

class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    NotifyMoved();
  }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }

  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& worldPosition);
  void SetRotation(const Quaternion& worldRotation);
  // Euler angles in degrees, each in [0, 360): x pitch, y yaw (0 along +z, 90 along +x), z roll.
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  // Turns the object so that its forward axis points at `target`.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0.0f, 1.0f, 0.0f));
  // Turns about the object's own vertical axis.
  void RotateAroundOwnUp(float degrees);
  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

  Transform* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false (then the local values are kept).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform& other) const;

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

  // At most one watcher, told of every change of the local position or of the parent; null removes it.
  // The watcher has to outlive the watch.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
  TransformWatcher* watcher() const { return watcher_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Snapshot;
  void DetachFromParent();
  void NotifyMoved() {
    if (watcher_ != nullptr) {
      watcher_->OnTransformMoved(*this);
    }
  }

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine
