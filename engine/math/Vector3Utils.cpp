// Vector helpers.
#include "engine/math/Vector3Utils.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Measures, compares and interpolates points; the length-based helpers all build on SqrMagnitude,
// and Equal and the arrival test in MoveTowards compare squares to avoid a root.
bool Vector3Utils::Equal(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < kEqualitySqrDistance; }

float Vector3Utils::Distance(const Vector3& a, const Vector3& b) { return std::sqrt(SqrMagnitude(a - b)); }

float Vector3Utils::SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

Vector3 Vector3Utils::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float sqr = SqrMagnitude(delta);
  // The zero test also prevents a division by zero below. A negative step must skip the squared
  // comparison, which would lose its sign, and so moves away from the target. For an offset of (3,
  // 4, 0), a step of 5 or more arrives.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  const float dist = std::sqrt(sqr);
  return current + delta / dist * maxDistanceDelta;
}

Vector3 Vector3Utils::Lerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vector3 Vector3Utils::Normalized(const Vector3& v) {
  const float len = std::sqrt(SqrMagnitude(v));
  if (len < 1e-5f) {
    return Vector3(0.0f);
  }
  return v / len;
}

}  // namespace engine
