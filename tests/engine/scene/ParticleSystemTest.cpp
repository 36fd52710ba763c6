// Particle effects: bursts and rates emit exact counts, particles die after their lifetime, the pool never
// grows, and the simulation is deterministic without touching the shared generator.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/OneSceneRuntime.h"

namespace {

using engine::ParticleShapeType;
using engine::ParticleSystem;
using engine::Vector3;

constexpr double kStep = 1.0 / 60.0;

// The base set-up is a single two-second cycle (120 frames) with no steady rate, so particles come
// from the bursts a test adds and live for 30 frames.
class ParticleSystemTest : public ::testing::Test {
 protected:
  // The effect starts switched off, as effects shown by activating their object do.
  ParticleSystemTest()
      : scene_([this](engine::Scene& s) {
          effect = &s.CreateGameObject("Burst", nullptr, false);
          effect->transform().SetPosition(Vector3(3, 1, 4));
          // The object is still off, so a test can change these settings before activation starts
          // the effect.
          particles = &effect->AddComponent<ParticleSystem>();
          particles->loop = false;
          particles->duration = 2.0f;
          particles->rateOverTime = 0.0f;
          particles->startLifetime = 0.5f;
        }) {}
  void Frames(int count) { scene_.runtime.RunFrames(count, kStep); }

  // Declared before the scene, whose build sets them.
  engine::GameObject* effect = nullptr;
  ParticleSystem* particles = nullptr;
  // Its constructor runs the build lambda. Were it declared above the pointers, their nullptr
  // initialisers would run afterwards and wipe what the build had stored.
  enginetest::OneSceneRuntime scene_;
};

class ParticleBurst : public ParticleSystemTest, public ::testing::WithParamInterface<int> {};

TEST_P(ParticleBurst, EmitsExactlyItsCountAndAllDieAfterTheirLifetime) {
  const int count = GetParam();
  particles->bursts = {ParticleSystem::Burst{0.0f, count}};
  particles->shape.type = ParticleShapeType::Sphere;
  effect->SetActive(true);
  // Activation alone starts playing; the particles appear with the first frame.
  EXPECT_TRUE(particles->isPlaying());
  // Particles emitted in this frame have not aged yet, so their 30 frames of life are counted from
  // the next one.
  Frames(1);
  EXPECT_EQ(particles->particleCount(), static_cast<std::size_t>(count));
  Frames(29);  // the lifetime (30 frames of aging) is not over yet
  EXPECT_EQ(particles->particleCount(), static_cast<std::size_t>(count));
  // The 31st frame is the 30th of aging, which completes the 0.5 s lifetime.
  Frames(1);
  EXPECT_EQ(particles->particleCount(), 0u);
  EXPECT_TRUE(particles->isPlaying()) << "the two-second cycle is still running";
  // This makes 131 frames, past the 120 of the cycle. With looping off the effect then stops by
  // itself.
  Frames(100);
  EXPECT_EQ(particles->particleCount(), 0u) << "a burst fires once per cycle";
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_FALSE(particles->IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Counts, ParticleBurst, ::testing::Values(1, 7, 50));

TEST_F(ParticleSystemTest, ARateEmitsItsCountOverTheCycleAndAFullPoolDropsTheRest) {
  particles->rateOverTime = 10.0f;
  // Longer than the test runs, so no particle dies and the count equals what was emitted: 10 a
  // second for 2 s makes 20.
  particles->startLifetime = 10.0f;
  effect->SetActive(true);
  Frames(120);
  EXPECT_EQ(particles->particleCount(), 20u);
  EXPECT_FALSE(particles->isEmitting());

  // Clears the 20 living particles as well, so the smaller pool starts empty.
  particles->Stop(true);
  particles->maxParticles = 12;
  // The burst of 50 fills the 12 places at once; its remainder and the particles from the rate,
  // which is still on, are dropped.
  particles->bursts = {ParticleSystem::Burst{0.0f, 50}};
  particles->Play();
  Frames(120);
  EXPECT_EQ(particles->particleCount(), 12u);
}

TEST_F(ParticleSystemTest, ALoopingEffectNeverGrowsItsPool) {
  particles->loop = true;
  particles->duration = 0.5f;
  particles->rateOverTime = 40.0f;
  particles->bursts = {ParticleSystem::Burst{0.1f, 5}};
  particles->maxParticles = 64;
  effect->SetActive(true);
  Frames(1);
  // Taken after the first frame, when the pool is in use. An unchanged address after 600 frames,
  // or 20 cycles, shows that the storage was not reallocated.
  const ParticleSystem::Particle* pool = particles->particles().data();
  Frames(600);
  EXPECT_EQ(particles->particles().data(), pool);
  EXPECT_TRUE(particles->isPlaying());
  // Steady state: 40 a second plus 5 every half second, each living half a second.
  EXPECT_NEAR(static_cast<double>(particles->particleCount()), 25.0, 3.0);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownInWorldSpace) {
  particles->bursts = {ParticleSystem::Burst{0.0f, 3}};
  particles->startSpeed = 0.0f;
  particles->gravityModifier = 0.5f;
  particles->startLifetime = 2.0f;
  particles->shape.type = ParticleShapeType::Box;
  // A box of no size puts each particle at the effect's own position, and with no start speed
  // gravity is the sole cause of movement. That is why x and z must stay at 3 and 4.
  particles->shape.boxSize = Vector3(0.0f);
  effect->transform().SetEulerAngles(Vector3(90, 0, 0));  // tipped over: gravity stays world-down
  effect->SetActive(true);
  Frames(31);  // emitted on the first frame, then 30 frames of fall
  for (const ParticleSystem::Particle& p : particles->particles()) {
    // Particles are stored relative to the effect, which is tipped over here, so they are
    // converted before being compared with world axes.
    const Vector3 world = particles->WorldPosition(p);
    EXPECT_NEAR(world.x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.z, 4.0f, 1e-4f);
    EXPECT_LT(world.y, 1.0f);
  }
  // Guards the index below, and also shows that the loop above had particles to check.
  ASSERT_EQ(particles->particleCount(), 3u);
  // Velocity after half a second of half gravity.
  const Vector3 worldVelocity = effect->transform().rotation() * particles->particles()[0].velocity;
  // The modifier of 0.5 times 30 frames (0.5 s) gives a quarter of the gravity value.
  EXPECT_NEAR(worldVelocity.y, 0.5f * engine::Physics::Gravity().y * 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameEffectAndTheSharedGeneratorIsUntouched) {
  engine::Random::InitState(7);
  const float first = engine::Random::value();
  const float second = engine::Random::value();
  // Rewinds the shared generator. If the effects below draw nothing from it, the last two checks
  // read the same two values again.
  engine::Random::InitState(7);

  // Restarts the effect with the given seed and returns where its particles are after 5 frames,
  // well within their lifetime. The seed is set between Stop and Play, so the new run starts from
  // it.
  auto positions = [&](std::uint32_t seed) {
    particles->Stop(true);
    particles->randomSeed = seed;
    particles->bursts = {ParticleSystem::Burst{0.0f, 8}};
    particles->shape.type = ParticleShapeType::Cone;
    particles->Play();
    Frames(5);
    std::vector<Vector3> out;
    for (const ParticleSystem::Particle& p : particles->particles()) {
      out.push_back(p.position);
    }
    return out;
  };
  // This already starts the effect, with no burst set; the Stop(true) in the first call of
  // `positions` ends that run.
  effect->SetActive(true);
  const std::vector<Vector3> a = positions(3);
  const std::vector<Vector3> b = positions(3);
  const std::vector<Vector3> c = positions(4);
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a, b);
  // Guards against a seed that is ignored, which would pass the equality check above.
  EXPECT_NE(a, c);
  EXPECT_EQ(engine::Random::value(), first);
  EXPECT_EQ(engine::Random::value(), second);
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffClearsTheEffectAndOnPlaysItAgain) {
  particles->bursts = {ParticleSystem::Burst{0.0f, 4}};
  effect->SetActive(true);
  Frames(2);
  EXPECT_EQ(particles->particleCount(), 4u);
  // Clearing happens with the switch itself, as no frame runs before the checks.
  effect->SetActive(false);
  EXPECT_EQ(particles->particleCount(), 0u);
  EXPECT_FALSE(particles->isPlaying());
  effect->SetActive(true);
  Frames(1);
  EXPECT_EQ(particles->particleCount(), 4u);

  // The flag is read at each activation, not just the first, so changing it now keeps the next one
  // silent.
  particles->playOnAwake = false;
  effect->SetActive(false);
  effect->SetActive(true);
  Frames(1);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(particles->particleCount(), 0u);
}

}  // namespace
