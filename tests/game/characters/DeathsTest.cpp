// Deaths and falls on both sides, with their timing at two game speeds, and the thrown projectile's trip
// out of the pool and back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/content/ContentTemplates.h"
#include "game/support/ObjectsPool.h"
#include "tests/game/turns/TurnScenario.h"

namespace {

using engine::Vector3;
using game::ContentTemplates;
using game::GameManager;
using game::ObjectsPool;
using turntest::TurnScenario;

constexpr double kFrame = 1.0 / 60.0;

class DeathsTest : public TurnScenario {
 public:
  // Game seconds from now until `done` holds (frame by frame), or a large number if it never does.
  double SecondsUntil(const std::function<bool()>& done, double limit = 10.0) {
    const double start = engine::Time::timeAsDouble();
    while (!done() && engine::Time::timeAsDouble() - start < limit) {
      Frame();
    }
    return engine::Time::timeAsDouble() - start;
  }
};

// h (0, 0, 0) links to n (1, 0, 0), s (0, 0, -1) and the one-visit column col (-1, 0, 0); m (0, 0, 1) is
// not linked to h; far (0, 0, 2) is two units up.
constexpr const char* kBoard = R"({"waypoints": [
    {"id": "h", "at": [0, 0, 0]}, {"id": "n", "at": [1, 0, 0]}, {"id": "m", "at": [0, 0, 1]},
    {"id": "far", "at": [0, 0, 2]}, {"id": "goal", "at": [20, 0, 20], "goal": true},
    {"id": "s", "at": [0, 0, -1]}, {"id": "col", "at": [-1, 0, 0], "hitPoints": 1}],
  "unlinked": [["h", "m"]],)";

TEST_F(DeathsTest, AKilledEnemyLeavesTheBoardAtOnceAndItsObjectGoesAfterItsBlinks) {
  const struct {
    const char* name;
    const char* level;  // heroes and enemies
    float tapX, tapZ;
    const char* trigger;
    double seconds;  // at game speed 1, from the blow to the object switched off: reaction, death, 3 blinks
  } cases[] = {
      {"a blow from behind",
       R"("heroes": [{"class": "Knight", "at": "h", "facing": "Right"}],
          "enemies": [{"class": "Thief", "at": "n", "facing": "Right", "behavior": "DontMove"}]})",
       1, 0, "DieForward", 0.1 + 2.5 + 3 * (0.02 + 1.0 / 6.0)},
      {"a dagger in the face",
       R"("heroes": [{"class": "Thief", "at": "h", "facing": "Up"}],
          "enemies": [{"class": "Wizard", "at": "far", "facing": "Down", "behavior": "DontMove"}]})",
       0, 2, "DieBackward", 0.3 + 2.5 + 3 * (0.02 + 1.0 / 6.0)},
  };
  for (const auto& c : cases) {
    for (float speed : {1.0f, 2.0f}) {
      SCOPED_TRACE(std::string(c.name) + " at speed " + std::to_string(speed));
      runtime.reset();
      runtime = std::make_unique<engine::Runtime>();
      GameManager::GameSpeedMultiplier = speed;
      Start(std::string(kBoard) + c.level);
      const game::Waypoint* victimWaypoint = enemy().currentWaypoint;
      Tap(c.tapX, c.tapZ);
      EXPECT_TRUE(enemy().IsDead());
      EXPECT_NE(victimWaypoint->characterOnWaypoint, &enemy());
      const double seconds = SecondsUntil([this] { return !enemy().gameObject().activeSelf(); });
      // Each of the seven waits resumes on the first frame at or after its end.
      EXPECT_NEAR(seconds, c.seconds / speed, 7 * kFrame);
      EXPECT_EQ(enemy().anim->TriggerSetCount(c.trigger), 1);
    }
  }
}

TEST_F(DeathsTest, AHeroKilledOrFallingRestartsTheLevel) {
  const struct {
    const char* name;
    const char* level;
    float tapX, tapZ;
    double secondsAtSpeed1;
    bool scaled;  // the wait follows the game speed
  } cases[] = {
      {"struck by a blow",
       R"("heroes": [{"class": "Wizard", "at": "s", "facing": "Up"}],
          "enemies": [{"class": "Knight", "at": "n", "facing": "Left", "behavior": "DontMove"}]})",
       0, 0, 0.1 + 2.0, true},
      {"falling with a column",
       R"("heroes": [{"class": "Knight", "at": "h", "facing": "Left"}]})", -1, 0, 0.5, false},
  };
  for (const auto& c : cases) {
    for (float speed : {1.0f, 2.0f}) {
      SCOPED_TRACE(std::string(c.name) + " at speed " + std::to_string(speed));
      runtime.reset();
      runtime = std::make_unique<engine::Runtime>();
      loads.clear();
      GameManager::GameSpeedMultiplier = speed;
      Start(std::string(kBoard) + c.level);
      Tap(c.tapX, c.tapZ);
      ASSERT_TRUE(SecondsUntil([this] { return hero().IsDead(); }) < 1.0);
      const double dead = engine::Time::timeAsDouble();
      EXPECT_TRUE(game().IsPlayerDead());
      SecondsUntil([this] { return !loads.empty(); });
      ASSERT_EQ(loads.size(), 1u);
      EXPECT_EQ(loads[0].buildIndex, kLevelScene);
      EXPECT_NEAR(loads[0].at - dead, c.scaled ? c.secondsAtSpeed1 / speed : c.secondsAtSpeed1, 2 * kFrame);
    }
  }
}

TEST_F(DeathsTest, AThrownDaggerComesFromThePoolAndGoesBackWhereItLands) {
  for (float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    GameManager::GameSpeedMultiplier = speed;
    Start(std::string(kBoard) + R"("heroes": [{"class": "Thief", "at": "h", "facing": "Up"}],
        "enemies": [{"class": "Wizard", "at": "far", "facing": "Down", "behavior": "DontMove"}]})");
    const engine::Prefab& dagger = ContentTemplates::ProjectileTemplate(ContentTemplates::Projectile::HeroDagger);
    const std::string key = ObjectsPool::GenerateTemplateInstancesName(dagger);
    // Preloaded by the scene's pooler: two for the one thief, as a throw can come before the last dagger
    // is back.
    const std::size_t filed = ObjectsPool::PooledCount(key);
    ASSERT_EQ(filed, 2u);
    Tap(0, 2);
    const double released = SecondsUntil([&] { return ObjectsPool::PooledCount(key) == filed - 1; });
    EXPECT_NEAR(released, 0.15 / speed, 2 * kFrame);
    const double landed = SecondsUntil([&] { return ObjectsPool::PooledCount(key) == filed; });
    EXPECT_NEAR(landed, 1.0 / 6.0 / speed, 2 * kFrame);
    // The impact, pooled too, stands 0.2 before the target on the thrower's side, and goes back to the
    // pool a second later.
    const std::string impactKey = ObjectsPool::GenerateTemplateInstancesName(ContentTemplates::ImpactEffectTemplate());
    const std::size_t impactsFiled = ObjectsPool::PooledCount(impactKey) + 1;
    engine::GameObject* impact = scene().Find(impactKey);
    ASSERT_NE(impact, nullptr);
    EXPECT_NEAR(impact->transform().position().z, 2.0f - 0.2f, 1e-4f);
    EXPECT_NEAR(impact->transform().position().y, 0.35f, 1e-4f);
    RunSeconds(1.0 - 2 * kFrame);
    EXPECT_EQ(scene().Find(impactKey), impact);
    RunSeconds(4 * kFrame);
    EXPECT_EQ(scene().Find(impactKey), nullptr);
    EXPECT_EQ(ObjectsPool::PooledCount(impactKey), impactsFiled);
  }
}

}  // namespace
