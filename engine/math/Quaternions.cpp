// Rotation helpers.
#include "engine/math/Quaternions.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Builds, combines and takes apart rotations held as quaternions, with angles in degrees at the
// interface and radians inside. Euler and ToEuler must agree on the order y * x * z, because
// ToEuler reads its angles from the matrix terms which that product yields. RotateTowards relies
// on Angle to size its step.
Quaternion Quaternions::Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

Quaternion Quaternions::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const Quaternion qx = glm::angleAxis(xDegrees * Mathf::Deg2Rad, Vector3(1.0f, 0.0f, 0.0f));
  const Quaternion qy = glm::angleAxis(yDegrees * Mathf::Deg2Rad, Vector3(0.0f, 1.0f, 0.0f));
  const Quaternion qz = glm::angleAxis(zDegrees * Mathf::Deg2Rad, Vector3(0.0f, 0.0f, 1.0f));
  return qy * qx * qz;
}

Quaternion Quaternions::Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

namespace {
float Normalise360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) {
    r += 360.0f;
  }
  // Adding 360 to a tiny negative remainder can round to exactly 360, so this second check keeps
  // the result below 360.
  if (r >= 360.0f) {
    r -= 360.0f;
  }
  return r;
}
}  // namespace

Vector3 Quaternions::ToEuler(const Quaternion& q) {
  // With R = Ry(b) Rx(a) Rz(c): R12 = -sin a, R02 = sin b cos a, R22 = cos b cos a, R10 = cos a sin c,
  // R11 = cos a cos c (row, column). glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the term just past 1, where asin would give NaN.
  const float sinA = std::clamp(-m[2][1], -1.0f, 1.0f);
  float a = std::asin(sinA);
  float b = 0.0f;
  float c = 0.0f;
  // Near a pitch of 90 degrees cos a vanishes and with it all four terms used here, so atan2 could
  // no longer separate yaw from roll.
  if (std::fabs(sinA) < 0.99999f) {
    b = std::atan2(m[2][0], m[2][2]);
    c = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into yaw.
    b = std::atan2(-m[0][2], m[0][0]);
    c = 0.0f;
  }
  return Vector3(Normalise360(a * Mathf::Rad2Deg), Normalise360(b * Mathf::Rad2Deg), Normalise360(c * Mathf::Rad2Deg));
}

Quaternion Quaternions::Yaw(float yDegrees) { return Euler(0.0f, yDegrees, 0.0f); }

Quaternion Quaternions::AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion Quaternions::LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) {
    return Identity();
  }
  const Vector3 f = forward / len;
  // With up +y and forward +z this gives +x, the right vector; swapping the operands would mirror
  // the basis.
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along `up`: any right vector perpendicular to f will do.
    r = glm::cross(Vector3(0.0f, 0.0f, 1.0f), f);
    // This happens when f lies along z itself, and then x is perpendicular to it.
    if (glm::length(r) < 1e-6f) {
      r = Vector3(1.0f, 0.0f, 0.0f);
    }
  }
  r = glm::normalize(r);
  // Already unit length, since f and r are perpendicular unit vectors.
  const Vector3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Quaternions::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Mathf::Clamp01(t));
}

// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle: 0.7071 gives 45, doubled to 90 degrees. Angles under about 0.16 degrees count as 0.
float Quaternions::Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternions::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) {
    return to;
  }
  // The step as a share of the whole turn: 30 of 90 degrees is a third. The cap prevents
  // overshooting.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternions::Forward(const Quaternion& q) { return q * Vector3(0.0f, 0.0f, 1.0f); }
Vector3 Quaternions::Right(const Quaternion& q) { return q * Vector3(1.0f, 0.0f, 0.0f); }
Vector3 Quaternions::Up(const Quaternion& q) { return q * Vector3(0.0f, 1.0f, 0.0f); }

}  // namespace engine
