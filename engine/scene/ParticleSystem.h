// A particle effect: emits particles from a simple shape, in bursts and at a rate, over a cycle of
// `duration` seconds (repeated when looping), and moves them under gravity until their lifetime ends.
//
// Contracts:
// - The simulation is deterministic: the effect draws from its own generator, re-seeded from randomSeed
//   at every Play, and never touches the game's shared Random.
// - The particles live in a pool of maxParticles reserved before the first emission; a full pool drops new
//   particles. Nothing is allocated per frame.
// - A particle emitted during a step starts aging on the next step; it dies on the first step at which
//   its age reaches its lifetime.
// - Switching the object on plays the effect when playOnAwake is set; switching it off stops and clears it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class ParticleShapeType {
  Sphere,  // anywhere inside the radius, flying outwards
  Cone,    // from a disc of the radius across the local +z axis, spreading up to `angle` from +z
  Box,     // anywhere inside `boxSize` around the origin, flying along local +z
};

enum class ParticleSimulationSpace {
  Local,  // particles move with the object
  World,  // particles stay where they were emitted when the object moves
};

class ParticleSystem final : public Component {
 public:
  // A value picked uniformly between min and max for each particle; one number is a constant.
  struct Range {
    Range(float value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor): reads as a constant
    Range(float low, float high) : min(low), max(high) {}
    float min;
    float max;
  };
  struct Burst {
    float time = 0.0f;  // seconds into the cycle, in [0, duration)
    int count = 0;
  };
  struct Shape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // degrees, cones only
    Vector3 boxSize{1.0f};
    Vector3 scale{1.0f};  // stretches the emitter's volume
  };
  struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    float size = 1.0f;
    Color color;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  // Main settings.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  Range startLifetime{5.0f};
  Range startSpeed{5.0f};
  Range startSize{1.0f};
  Color startColor;
  // When set, each particle's colour moves linearly from startColor to endColor over its life.
  bool fadeToEndColor = false;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravityModifier = 0.0f;  // multiplies Physics::Gravity()
  float simulationSpeed = 1.0f;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  std::uint32_t randomSeed = 1;
  // Emission.
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<Burst> bursts;
  Shape shape;
  // The procedural sprite a renderer draws for each particle, facing the camera.
  std::string sprite = "particle";

  // Starts a new cycle unless one is emitting; particles alive from an earlier cycle live on.
  void Play();
  // Stops emitting; the live particles finish their lives, or vanish too with `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles at once, playing or not.
  void Emit(int count);

  // From Play until Stop, or until a cycle that does not loop has ended and its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float time() const { return static_cast<float>(cycleTime_); }  // seconds into the current cycle
  std::size_t particleCount() const { return particles_.size(); }
  std::span<const Particle> particles() const { return particles_; }
  Vector3 WorldPosition(const Particle& particle) const;

  // Advances by `seconds` of game time (simulationSpeed is applied here): what the per-frame step does.
  void Simulate(float seconds);

  // Reserves room for maxParticles now, so that the first emission allocates nothing; done on creation,
  // and by the owner of an effect that starts switched off (its creation step runs only when first shown).
  void ReservePool();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void AgeParticles(float dt);
  void EmitOverCycle(double dt);
  // Emits what the cycle's window [from, to) owes (up to `to` inclusive with `includeTo`): its bursts and
  // the rate's share. Consecutive windows meet without a gap or an overlap.
  void EmitWindow(double from, double to, bool includeTo);
  void EmitOne();
  float NextUnit();  // uniform in [0, 1)
  float Pick(const Range& range);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  double cycleTime_ = 0.0;  // double, so many small frame steps add up to a whole cycle
  double rateAccumulator_ = 0.0;
  std::uint32_t randomState_ = 1;
};

}  // namespace engine
