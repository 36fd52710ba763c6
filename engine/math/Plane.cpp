// Plane maths.
#include "engine/math/Plane.h"

#include <cmath>

namespace engine {

// Stores a plane as the points p where dot(normal, p) + distance is 0; the unit normal makes that
// same sum the signed distance of any other point.
Plane::Plane(const Vector3& normal, const Vector3& pointOnPlane)
    : normal_(glm::normalize(normal)), distance_(-glm::dot(glm::normalize(normal), pointOnPlane)) {}

Plane::Plane(const Vector3& normal, float distance) : normal_(glm::normalize(normal)), distance_(distance) {}

float Plane::GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal_, point) + distance_; }

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float denom = glm::dot(ray.direction, normal_);
  // Solves the plane equation for a point along the ray: normal +y, distance -2, origin y 5 and
  // direction -y give -3 / -1 = 3.
  const float num = -glm::dot(ray.origin, normal_) - distance_;
  if (std::fabs(denom) < 1e-7f) {
    enter = 0.0f;
    return false;
  }
  enter = num / denom;
  return enter > 0.0f;
}

}  // namespace engine
