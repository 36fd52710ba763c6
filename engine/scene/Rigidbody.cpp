// Fixed-step integration of falling bodies.
#include "engine/scene/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Float frame steps that should add up to whole fixed steps (fifty frames of 1/50 s) must not come one
// step short.
constexpr double kStepTolerance = 1e-6;
// A pathological step (a debugger pause) runs at most this many fixed steps at once.
constexpr int kMaxStepsPerFrame = 50;
constexpr float kMinimumMass = 1e-7f;

}  // namespace

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic) {
    return;
  }
  const float m = std::max(mass, kMinimumMass);
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += force / m;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::Update() {
  Simulate(Time::deltaTime());
}

void Rigidbody::Simulate(float seconds) {
  if (isKinematic) {
    accumulator_ = 0.0;
    pendingAcceleration_ = Vector3(0.0f);
    return;
  }
  const double step = Physics::kFixedTimestep;
  accumulator_ += std::max(0.0f, seconds);
  int steps = 0;
  while (accumulator_ + kStepTolerance >= step && steps < kMaxStepsPerFrame) {
    FixedStep(step);
    accumulator_ = std::max(0.0, accumulator_ - step);
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) {
    accumulator_ = std::min(accumulator_, step);
  }
}

void Rigidbody::FixedStep(double h) {
  const Vector3 acceleration = (useGravity ? Physics::Gravity() : Vector3(0.0f)) + pendingAcceleration_;
  pendingAcceleration_ = Vector3(0.0f);
  const double k = std::max(0.0f, drag);
  Vector3 newVelocity;
  Vector3 displacement;
  for (int axis = 0; axis < 3; ++axis) {
    const double v0 = velocity[axis];
    const double a = acceleration[axis];
    double v1 = 0.0;
    double dx = 0.0;
    if (k * h < 1e-9) {
      v1 = v0 + a * h;
      dx = v0 * h + 0.5 * a * h * h;
    } else {
      // v(t) = v0 e^(-kt) + a/k (1 - e^(-kt)); x(t) = x0 + a t / k + (v0 - a/k)(1 - e^(-kt)) / k.
      const double decay = -std::expm1(-k * h);  // 1 - e^(-kh), accurate for small kh
      v1 = v0 * (1.0 - decay) + a / k * decay;
      dx = v0 * decay / k + a * (h - decay / k) / k;
    }
    newVelocity[axis] = static_cast<float>(v1);
    displacement[axis] = static_cast<float>(dx);
  }
  velocity = newVelocity;
  transform().SetPosition(transform().position() + displacement);
  ++fixedStepCount_;
}

}  // namespace engine
