// Particle emission and simulation over a reserved pool.
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Float steps that should add up to a lifetime (sixty steps of 1/60 s for one second) must not keep a
// particle one frame longer, nor leave a rate one particle short.
constexpr float kTimeTolerance = 1e-5f;
constexpr double kCountTolerance = 1e-4;
// A huge step over a very short looping cycle replays at most this many whole cycles.
constexpr int kMaxCyclesPerStep = 16;
// Keeps the cycle length above zero, which the fmod in EmitOverCycle relies on; a duration of 0
// runs as 0.001 s.
constexpr float kMinimumDuration = 1e-3f;

}  // namespace

void ParticleSystem::Play() {
  // A call while emitting changes nothing: neither the cycle nor the random sequence restarts.
  if (emitting_) {
    return;
  }
  ReservePool();
  randomState_ = (randomSeed * 2654435761u) ^ 0x9E3779B9u;
  if (randomState_ == 0) {
    randomState_ = 1;  // the generator's one fixed point
  }
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0;
  rateAccumulator_ = 0.0;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) {
    Clear();
  }
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  ReservePool();
  for (int i = 0; i < count; ++i) {
    EmitOne();
  }
}

// Capacity only grows here, and growing moves the particles, so a span taken from particles()
// earlier is then invalid. A lowered maxParticles is enforced by the limit in EmitOne instead.
void ParticleSystem::ReservePool() {
  const auto wanted = static_cast<std::size_t>(std::max(0, maxParticles));
  if (particles_.capacity() < wanted) {
    particles_.reserve(wanted);
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return simulationSpace == ParticleSimulationSpace::Local ? transform().TransformPoint(particle.position)
                                                           : particle.position;
}

void ParticleSystem::Awake() {
  ReservePool();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) {
    Play();
  }
}

void ParticleSystem::OnDisable() {
  Stop(true);
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
  const float dt = seconds * std::max(simulationSpeed, 0.0f);
  // The negated test turns away NaN as well as zero and negative steps.
  if (!(dt > 0.0f)) {
    return;
  }
  // Ageing comes first, so particles emitted below are neither moved nor aged in this step.
  AgeParticles(dt);
  if (emitting_) {
    EmitOverCycle(dt);
  }
  // Reached once a cycle that does not loop has ended; the effect counts as playing until its last
  // particle dies.
  if (playing_ && !emitting_ && particles_.empty()) {
    playing_ = false;
  }
}

void ParticleSystem::AgeParticles(float dt) {
  Vector3 gravity = Physics::Gravity() * gravityModifier;
  if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0.0f) {
    // Local particles move in the object's frame, so world gravity is turned into it and keeps its
    // world direction when the object is rotated.
    gravity = glm::inverse(transform().rotation()) * gravity;
  }
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age + kTimeTolerance >= p.lifetime) {
      // The last particle fills the gap and `i` stays put, so the moved one is aged in this step
      // too. Removal is cheap but does not keep the particles' order.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    if (fadeToEndColor) {
      // Only particles with age below lifetime get here, so the divisor is positive and `f` stays
      // below 1.
      const float f = p.age / p.lifetime;
      p.color = Color{Mathf::Lerp(startColor.r, endColor.r, f), Mathf::Lerp(startColor.g, endColor.g, f),
                      Mathf::Lerp(startColor.b, endColor.b, f), Mathf::Lerp(startColor.a, endColor.a, f)};
    }
    ++i;
  }
}

void ParticleSystem::EmitOverCycle(double dt) {
  const double cycle = std::max(duration, kMinimumDuration);
  const double from = cycleTime_;
  const double to = from + dt;
  if (to + kTimeTolerance < cycle) {
    EmitWindow(from, to, false);
    cycleTime_ = to;
    return;
  }
  if (!loop) {
    // Including the end lets a burst timed exactly at `duration` fire in a cycle that does not
    // loop.
    EmitWindow(from, cycle, true);
    cycleTime_ = cycle;
    emitting_ = false;
    return;
  }
  EmitWindow(from, cycle, false);
  // With a 1 s cycle at 0.9 and a step of 2.3, the first window covers 0.9 to 1 and 2.2 remains:
  // two whole cycles, then a window from 0 to 0.2. The max covers a step that ended within the
  // tolerance just short of the cycle.
  double rest = std::max(0.0, to - cycle);
  for (int i = 0; i < kMaxCyclesPerStep && rest >= cycle; ++i) {
    EmitWindow(0.0, cycle, false);
    rest -= cycle;
  }
  // Discards whole cycles beyond the replay cap, so the stored time stays within one cycle.
  rest = std::fmod(rest, cycle);
  EmitWindow(0.0, rest, false);
  cycleTime_ = rest;
}

void ParticleSystem::EmitWindow(double from, double to, bool includeTo) {
  for (const Burst& burst : bursts) {
    const double at = burst.time;
    // The half-open test fires a burst at 0.5 once: not in the window 0.4 to 0.5, but in 0.5 to
    // 0.6.
    if (at >= from && (at < to || (includeTo && at <= to))) {
      for (int i = 0; i < burst.count; ++i) {
        EmitOne();
      }
    }
  }
  // The fraction carries over between windows: a rate of 10 at 1/60 s adds about 0.167 per step,
  // so one particle falls due every sixth step.
  rateAccumulator_ += std::max(static_cast<double>(rateOverTime), 0.0) * (to - from);
  const double due = std::floor(rateAccumulator_ + kCountTolerance);
  if (due < 1.0) {
    return;
  }
  // The full amount is taken off even when the pool has no room, so dropped particles are not made
  // up later.
  rateAccumulator_ -= due;
  const std::size_t limit = std::min(particles_.capacity(), static_cast<std::size_t>(std::max(0, maxParticles)));
  const std::size_t room = limit > particles_.size() ? limit - particles_.size() : 0;
  // The 1e9 cap keeps the conversion from double in range for an enormous rate.
  const std::size_t count = std::min(room, static_cast<std::size_t>(std::min(due, 1e9)));
  for (std::size_t i = 0; i < count; ++i) {
    EmitOne();
  }
}

void ParticleSystem::EmitOne() {
  // The pool never grows during a step: settings changed after Play take effect at the next Play.
  const std::size_t limit = std::min(particles_.capacity(), static_cast<std::size_t>(std::max(0, maxParticles)));
  if (particles_.size() >= limit) {
    return;
  }
  Vector3 position(0.0f);
  Vector3 direction(0.0f, 0.0f, 1.0f);
  // All three numbers are drawn whatever the shape uses, and lifetime, size and speed follow in
  // fixed order. Reordering or skipping a draw changes every later particle for the same seed.
  const float u = NextUnit();
  const float v = NextUnit();
  const float w = NextUnit();
  const float theta = 2.0f * Mathf::PI * v;
  switch (shape.type) {
    case ParticleShapeType::Sphere: {
      const float z = 2.0f * u - 1.0f;
      const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = Vector3(ring * std::cos(theta), ring * std::sin(theta), z);
      // Volume grows with the cube of the radius, so the cube root spreads particles evenly: a `w`
      // of 0.125 lands at half the radius.
      position = direction * (shape.radius * std::cbrt(w));
      break;
    }
    case ParticleShapeType::Cone: {
      // The square root spreads particles evenly over the disc's area: a `u` of 0.25 lands at half
      // the radius.
      const float rho = shape.radius * std::sqrt(u);
      // The tilt grows from none at the centre to `angle` at the rim, so halfway out at 25 degrees
      // it is 12.5. With no radius, `w` takes over so that a point still emits a fan.
      const float share = shape.radius > 0.0f ? rho / shape.radius : w;
      const float spread = shape.angle * Mathf::Deg2Rad * share;
      position = Vector3(rho * std::cos(theta), rho * std::sin(theta), 0.0f);
      direction = Vector3(std::cos(theta) * std::sin(spread), std::sin(theta) * std::sin(spread), std::cos(spread));
      break;
    }
    case ParticleShapeType::Box:
      position = (Vector3(u, v, w) - Vector3(0.5f)) * shape.boxSize;
      break;
  }
  // Only the position is stretched; the direction was settled above and keeps its length, so speed
  // is unaffected.
  position *= shape.scale;

  Particle p;
  p.lifetime = Pick(startLifetime);
  p.size = Pick(startSize);
  p.color = startColor;
  p.position = position;
  p.velocity = direction * Pick(startSpeed);
  if (simulationSpace == ParticleSimulationSpace::World) {
    p.position = transform().TransformPoint(p.position);
    // Velocity takes the rotation alone, so the object's position and scale do not alter the
    // speed.
    p.velocity = transform().rotation() * p.velocity;
  }
  particles_.push_back(p);
}

float ParticleSystem::NextUnit() {
  // xorshift32: small, fast and the same on every platform.
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 17;
  randomState_ ^= randomState_ << 5;
  // The upper 24 bits fit a float exactly, so the largest result stays just below 1 instead of
  // rounding up to it.
  return static_cast<float>(randomState_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::Pick(const Range& range) {
  // Draws a number even when min equals max, so turning a constant into a range leaves the later
  // draws in place.
  return range.min + (range.max - range.min) * NextUnit();
}

}  // namespace engine
