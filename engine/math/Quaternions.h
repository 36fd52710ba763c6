// Rotation helpers with the game's yaw convention: yaw 0 looks along +z, yaw 90 along +x (clockwise from above).
// Euler angles are degrees applied z, then x, then y (q = qy * qx * qz); read back normalised to [0, 360).
#pragma once

#include "engine/math/Types.h"

namespace engine {

class Quaternions {
 public:
  static Quaternion Identity();
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees);
  static Vector3 ToEuler(const Quaternion& q);
  static Quaternion Yaw(float yDegrees);
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  static float Angle(const Quaternion& a, const Quaternion& b);  // degrees
  static Vector3 Forward(const Quaternion& q);
  static Vector3 Right(const Quaternion& q);
  static Vector3 Up(const Quaternion& q);
};

}  // namespace engine
