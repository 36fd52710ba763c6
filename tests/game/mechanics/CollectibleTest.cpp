// Collectibles: the spin and bob run on plain game time whatever the game speed, and the burst lasts two
// seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Vector3Utils.h"
#include "game/mechanics/Collectible.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace mechanicstest {
namespace {

using game::Collectible;

// Places one collectible on a waypoint, runs real frames and compares its pose with values worked
// out in the test. Building loads a new scene, so the returned reference is good only as long as
// that scene and its runtime exist. The speed multiplier is changed to show that neither the
// movement nor the burst follows it.
class CollectibleTest : public MechanicsTest {
 protected:
  Collectible& Build() {
    Collectible* made = nullptr;
    Load([&](engine::Scene& s) {
      made = &game::MechanicsBuilder::CreateCollectible(s, MakeWaypoint(s, "w", {2, 0.5f, 3}));
      made->rotationSpeed = 90.0f;
      made->verticalOscillationSpeed = 2.0f;
      made->verticalOscillationAmplitude = 0.01f;
    });
    return *made;
  }
};

TEST_F(CollectibleTest, ThePickUpFloatsAboveItsWaypointWithItsLightAndWithoutItsBurst) {
  Collectible& gem = Build();
  EXPECT_EQ(gem.modelTransform, &gem.collectibleModel->transform());
  // The waypoint's height of 0.5 plus a float of 0.25 gives 0.75.
  EXPECT_TRUE(engine::Vector3Utils::Equal(gem.modelTransform->position(), Vector3(2, 0.75f, 3)));
  EXPECT_TRUE(gem.collectibleModel->activeSelf());
  EXPECT_TRUE(gem.pointLight->activeSelf());
  EXPECT_FALSE(gem.collectParticlesEffect->activeSelf());
}

TEST_F(CollectibleTest, SpinAndBobIgnoreTheGameSpeed) {
  struct Pose {
    Vector3 position;
    float yaw;
  };
  auto run = [&](float multiplier) {
    // The bob depends on the absolute time, so both runs must start from the same clock reading
    // for their positions to agree.
    runtime.reset();  // a fresh clock for each speed
    runtime = std::make_unique<engine::Runtime>();
    GameManager::GameSpeedMultiplier = multiplier;
    Collectible& gem = Build();
    float expectedHeight = gem.modelTransform->position().y;
    for (int i = 0; i < 90; ++i) {
      runtime->Frame();
      // The sine is added to the height on each frame, not to a fixed base. Over 1.5 s its angle
      // reaches 3 radians, still below pi, so the height only rises, by about 0.6 in total.
      expectedHeight +=
          gem.verticalOscillationAmplitude * std::sin(engine::Time::time() * gem.verticalOscillationSpeed);
    }
    EXPECT_NEAR(gem.modelTransform->position().y, expectedHeight, 1e-5f) << multiplier;
    return Pose{gem.modelTransform->position(), gem.modelTransform->eulerAngles().y};
  };
  const Pose normal = run(1.0f);
  const Pose fast = run(3.0f);
  EXPECT_NEAR(normal.yaw, 90.0f * 1.5f, 1e-2f);  // 90 frames at 1/60 s
  EXPECT_NEAR(fast.yaw, normal.yaw, 1e-4f);
  EXPECT_TRUE(engine::Vector3Utils::Equal(fast.position, normal.position));
  EXPECT_GT(normal.position.y, 0.75f + 0.1f);  // it did bob
}

TEST_F(CollectibleTest, CollectingHidesThePickUpAtOnceAndShowsTheBurstForTwoSeconds) {
  Collectible& gem = Build();
  // If the multiplier of 4 applied, the burst would end after half a second and the check at 1.95
  // s would fail.
  GameManager::GameSpeedMultiplier = 4.0f;  // the burst's two seconds are not scaled
  runtime->Frame();
  gem.Collected();
  EXPECT_FALSE(gem.collectibleModel->activeSelf());
  EXPECT_FALSE(gem.pointLight->activeSelf());
  EXPECT_TRUE(gem.collectParticlesEffect->activeSelf());
  RunFor(1.95f);
  EXPECT_TRUE(gem.collectParticlesEffect->activeSelf());
  RunFor(0.1f);
  EXPECT_FALSE(gem.collectParticlesEffect->activeSelf());
}

}  // namespace
}  // namespace mechanicstest
