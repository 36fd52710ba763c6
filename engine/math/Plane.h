// An infinite plane (normal and distance from the origin) and its ray intersection.
#pragma once

#include "engine/math/Types.h"

namespace engine {

class Plane {
 public:
  Plane(const Vector3& normal, const Vector3& pointOnPlane);
  Plane(const Vector3& normal, float distance);

  const Vector3& normal() const { return normal_; }
  float distance() const { return distance_; }
  float GetDistanceToPoint(const Vector3& point) const;

  // True when the ray meets the plane at a positive distance `enter` along it. A ray parallel to the
  // plane gives false and enter 0; a plane behind the ray's origin gives false with a negative enter.
  bool Raycast(const Ray& ray, float& enter) const;

 private:
  Vector3 normal_;
  float distance_;
};

}  // namespace engine
