// A falling body: gravity, linear drag and pushes move the object's position in fixed steps of
// Physics::kFixedTimestep seconds, run from the per-frame step through an accumulator.
//
// Contracts:
// - There are no collisions and no rotation: a body only translates, through anything.
// - Each fixed step integrates gravity, the continuous pushes and linear drag exactly (the closed form of
//   dv/dt = a - drag * v over the step), so a fall depends on the frame rate only through how many whole
//   steps have run by a given frame.
// - The position is read from the transform at every step, so code that moves the object is respected.
// - Kinematic bodies are not simulated and drop the pushes they are given.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class ForceMode {
  Force,           // continuous, divided by the mass, over the next fixed step
  Acceleration,    // continuous, mass ignored, over the next fixed step
  Impulse,         // at once, divided by the mass
  VelocityChange,  // at once, mass ignored
};

class Rigidbody final : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;  // linear drag per second: without other forces the speed falls by e^-drag each second
  bool useGravity = true;
  bool isKinematic = false;
  Vector3 velocity{0.0f};

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // Adds game time to the accumulator and runs every whole fixed step it holds; what the per-frame step does.
  void Simulate(float seconds);
  int fixedStepCount() const { return fixedStepCount_; }

  void Update() override;

 private:
  void FixedStep(double step);

  double accumulator_ = 0.0;
  Vector3 pendingAcceleration_{0.0f};
  int fixedStepCount_ = 0;
};

}  // namespace engine
