// Vector helpers, including the game's position equality (squared distance below 1e-10).
#pragma once

#include "engine/math/Types.h"

namespace engine {

class Vector3Utils {
 public:
  static constexpr float kEqualitySqrDistance = 1e-10f;

  // The game's 3D equality: squared distance below 1e-10 (within about 0.00001 units).
  static bool Equal(const Vector3& a, const Vector3& b);
  static float Distance(const Vector3& a, const Vector3& b);
  static float SqrMagnitude(const Vector3& v);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
  static Vector3 Normalized(const Vector3& v);  // zero stays zero
};

}  // namespace engine
