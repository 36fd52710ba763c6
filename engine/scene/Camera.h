// A perspective camera: vertical field of view and the screen's aspect; conversions between world,
// viewport (0..1 from the bottom-left, z = depth along the view), screen pixels and rays.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.12f, 0.14f, 0.18f, 1.0f};
  // With a horizon colour the background is a sky: backgroundColor at the top of the screen easing into
  // horizonColor at the bottom, darkened toward the corners. Without, it is backgroundColor flat.
  std::optional<Color> horizonColor;

  // The first enabled camera on an active object tagged "MainCamera" in the active scene, or none.
  static Camera* main();

  float aspect() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // For drawing: view space with x right, y up and the camera looking along +z.
  Matrix4 worldToCameraMatrix() const;
  // Maps that view space to clip space (right-handed GL clip volume, depth -1..1).
  Matrix4 projectionMatrix() const;
};

}  // namespace engine
