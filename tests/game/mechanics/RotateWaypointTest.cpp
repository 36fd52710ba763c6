// Turntables: a counted quarter turn that ends at exactly 90 degrees, turning the character on it, who then
// takes the next direction clockwise; the waypoint's links do not change.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternions.h"
#include "engine/math/Vector3Utils.h"
#include "game/board/DirectionUtils.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/mechanics/RotateWaypoint.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace mechanicstest {
namespace {

using game::RotateWaypoint;
using Class = Character::CharacterClass;

// Puts one turntable on a small linked board. BuildBoard overwrites the pointers, so a test may
// call it several times, but pointers taken from an earlier board must not be used afterwards.
class RotateWaypointTest : public MechanicsTest {
 protected:
  // A turntable on t(0, 0) linked Right to n(1, 0); `place` puts characters on the board.
  template <class Place>
  void BuildBoard(Place place) {
    Load([&, this](engine::Scene& s) {
      t = &MakeWaypoint(s, "t", {0, 0, 0});
      n = &MakeWaypoint(s, "n", {1, 0, 0});
      Link(*t, *n, Direction::Right);
      turntable = &game::MechanicsBuilder::CreateTurntable(s, *t);
      // The characters are placed once `t` and `n` exist, so `place` can use both pointers.
      place(s);
      MakeTurnController(s);
    });
  }
  // `rotate` is still false during the wait after Activate, so the counter has to be zero as well
  // before a turn counts as finished.
  bool Done() const { return !turntable->rotate && Counter() == 0; }
  float PlatformYaw() const { return turntable->transform().eulerAngles().y; }

  Waypoint* t = nullptr;
  Waypoint* n = nullptr;
  RotateWaypoint* turntable = nullptr;
};

TEST_F(RotateWaypointTest, TheWaypointOnCreationNamesItselfAsThePlatformsTarget) {
  BuildBoard([](engine::Scene&) {});
  // The two point at each other: the waypoint to its platform and the platform to the waypoint it
  // turns.
  EXPECT_EQ(t->rotateWaypoint, turntable);
  EXPECT_EQ(turntable->targetWaypoint, t);
  EXPECT_FLOAT_EQ(turntable->speed, 7.5f);
}

TEST_F(RotateWaypointTest, AnEmptyPlatformTurnsAQuarterAndTheCounterReturnsToZero) {
  BuildBoard([](engine::Scene&) {});
  turntable->Activate();
  EXPECT_EQ(Counter(), 1);
  // The turn is counted from the activation on, but at 0.2 seconds the platform is still waiting
  // and has not moved.
  RunFor(0.2f);
  EXPECT_FALSE(turntable->rotate);
  EXPECT_NEAR(PlatformYaw(), 0.0f, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return Done(); }));
  EXPECT_EQ(turntable->rotationSoFar, 90.0f);  // exactly: the last degree is one step
  EXPECT_NEAR(PlatformYaw(), 90.0f, 1e-3f);
  // The link stays on the Right although the platform has turned by a quarter; turning affects
  // what stands on the waypoint, not its connections.
  EXPECT_EQ(t->waypointRight, n);
  EXPECT_TRUE(LineShown(*t, Direction::Right));
}

// One clockwise quarter: the direction a character faces before the turn and the one expected
// after it.
struct TurnCase {
  Direction before;
  Direction after;
};

TEST_F(RotateWaypointTest, TheCarriedHeroTurnsWithThePlatformAndTakesTheNextDirectionClockwise) {
  const TurnCase cases[] = {{Direction::Up, Direction::Right},
                            {Direction::Right, Direction::Down},
                            {Direction::Down, Direction::Left},
                            {Direction::Left, Direction::Up}};
  // A new board is built for each direction, so no case starts from the rotation left by the one
  // before.
  for (const TurnCase& c : cases) {
    game::Player* hero = nullptr;
    BuildBoard([&](engine::Scene& s) { hero = &MakeCharacter<game::Player>(s, "hero", *t, Class::Knight, c.before); });
    // Taken before the turn, to show later that he turned on the spot.
    const Vector3 where = hero->transform().position();
    turntable->Activate();
    ASSERT_TRUE(RunUntil([&] { return Done(); }));
    EXPECT_EQ(hero->currentDirection, c.after) << game::DirectionUtils::Name(c.before);
    // Relies on the numeric order of Direction: a value times 90 has to be its yaw in degrees.
    // Measuring the angle between two rotations avoids comparing yaws near the jump from 360 to 0,
    // which matters for Left turning to Up.
    EXPECT_NEAR(engine::Quaternions::Angle(hero->transform().rotation(),
                                           engine::Quaternions::Yaw(static_cast<float>(c.after) * 90.0f)),
                0.0f, 0.05f);
    EXPECT_EQ(hero->currentWaypoint, t);
    EXPECT_EQ(t->characterOnWaypoint, hero);
    // Only his height changes: he stands on the platform's top.
    EXPECT_EQ(hero->transform().position().x, where.x);
    EXPECT_EQ(hero->transform().position().z, where.z);
  }
}

TEST_F(RotateWaypointTest, AnEnemyFacingLeftEndsFacingUpAndFourTurnsBringThePlatformBack) {
  game::BasicEnemy* enemy = nullptr;
  BuildBoard([&](engine::Scene& s) {
    enemy = &MakeCharacter<game::BasicEnemy>(s, "enemy", *t, Class::Knight, Direction::Left);
    enemy->behavior = game::Behavior::DontMove;
  });
  GameManager::GameSpeedMultiplier = 2.0f;  // a faster turn still totals exactly 90 degrees
  turntable->Activate();
  ASSERT_TRUE(RunUntil([&] { return Done(); }));
  EXPECT_EQ(turntable->rotationSoFar, 90.0f);
  EXPECT_EQ(enemy->currentDirection, Direction::Up);
  // Three more quarters go from Up over Right and Down to Left. With the first that makes 360
  // degrees, so the enemy faces as it did at the start.
  for (int i = 0; i < 3; ++i) {
    turntable->Activate();
    ASSERT_TRUE(RunUntil([&] { return Done(); }));
  }
  EXPECT_EQ(enemy->currentDirection, Direction::Left);
  // Compared as rotations, since after a full circle the yaw may read close to 0 or close to 360.
  EXPECT_NEAR(engine::Quaternions::Angle(turntable->transform().rotation(), engine::Quaternions::Identity()), 0.0f,
              0.05f);
  EXPECT_EQ(t->waypointRight, n);
}

// The second activation is neither lost nor merged into the running turn: both are counted, and
// two quarters make 180 degrees.
TEST_F(RotateWaypointTest, ASecondActivationDuringATurnAddsItsOwnQuarterAfterIt) {
  BuildBoard([](engine::Scene&) {});
  turntable->Activate();
  // 0.3 seconds go past the wait, so the second activation falls into a turn already under way.
  RunFor(0.3f);
  ASSERT_TRUE(turntable->rotate);
  turntable->Activate();
  EXPECT_EQ(Counter(), 2);
  ASSERT_TRUE(RunUntil([&] { return Done(); }));
  EXPECT_NEAR(PlatformYaw(), 180.0f, 1e-2f);
}

}  // namespace
}  // namespace mechanicstest
