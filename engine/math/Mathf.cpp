// Scalar helpers.
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Computes each result from the arguments alone, with no shared state. Lerp, InverseLerp and
// SmoothStep limit their fraction through Clamp01, and DeltaAngle wraps through Repeat. Clamp
// applies the lower bound last, so min wins if it is above max.
float Mathf::Clamp(float value, float min, float max) { return std::max(min, std::min(max, value)); }
int Mathf::Clamp(int value, int min, int max) { return std::max(min, std::min(max, value)); }
float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero.
  if (a == b) {
    return 0.0f;
  }
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Landing on the target when it is within one step prevents overshooting it.
  if (std::fabs(target - current) <= maxDelta) {
    return target;
  }
  return current + (target > current ? maxDelta : -maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::RoundHalfEven(float value) {
  const float floorValue = std::floor(value);
  const float diff = value - floorValue;
  if (diff > 0.5f) {
    return floorValue + 1.0f;
  }
  if (diff < 0.5f) {
    return floorValue;
  }
  // For -2.5 the floor is -3, which is odd, so the result is -2.
  return std::fmod(floorValue, 2.0f) == 0.0f ? floorValue : floorValue + 1.0f;
}

int Mathf::RoundToIntHalfEven(float value) { return static_cast<int>(RoundHalfEven(value)); }

float Mathf::Repeat(float value, float length) {
  float r = value - std::floor(value / length) * length;
  // With length 360, a value of -1e-9 rounds to 360 itself, which is outside the range and becomes
  // 0.
  if (r >= length || r < 0.0f) {
    r = 0.0f;
  }
  return r;
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 Repeat gives 340, so the short way is -20.
  if (delta > 180.0f) {
    delta -= 360.0f;
  }
  return delta;
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude; the fixed minimum keeps it above zero when both
  // values are near 0.
  const float scale = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::epsilon() * 8.0f);
  return std::fabs(b - a) < scale;
}

}  // namespace engine
