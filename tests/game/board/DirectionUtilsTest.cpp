// Turning, reversing and reading back board directions, and the class-set membership rule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternions.h"
#include "game/board/DirectionUtils.h"
#include "game/characters/Character.h"

namespace {

using game::Direction;
using game::DirectionUtils;

// Checks the direction helpers as plain calls without a scene: turning and reversing, reading a
// yaw or rotation back as a direction, direction vectors, and sets of character classes. Up,
// Right, Down and Left are the values 0 to 3 and stand for yaws of 0, 90, 180 and 270 degrees.
// Four right turns must come back to the start, and a left turn must undo a right turn from each
// direction, which covers the wrap between Left and Up.
TEST(DirectionUtilsTest, TurnsAndReversesClockwise) {
  EXPECT_EQ(DirectionUtils::GetTurnRightDirection(Direction::Left), Direction::Up);
  EXPECT_EQ(DirectionUtils::GetTurnLeftDirection(Direction::Up), Direction::Left);
  EXPECT_EQ(DirectionUtils::GetOppositeDirection(Direction::Right), Direction::Left);
  EXPECT_EQ(DirectionUtils::GetOppositeDirection(Direction::Up), Direction::Down);
  Direction d = Direction::Down;
  for (int i = 0; i < 4; ++i) {
    d = DirectionUtils::GetTurnRightDirection(d);
  }
  EXPECT_EQ(d, Direction::Down);
  for (Direction start : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    EXPECT_EQ(DirectionUtils::GetTurnLeftDirection(DirectionUtils::GetTurnRightDirection(start)), start);
  }
}

TEST(DirectionUtilsTest, ReadsTheNearestQuarterFromAYawHalvesGoingToTheEvenQuarter) {
  // Exact halves only exist as yaw values; a rotation built from one reads back a hair to either side.
  const struct {
    float yaw;
    Direction expected;
    // True for a yaw exactly between two quarters; such a row is checked as a yaw only.
    bool exactHalf;
  } cases[] = {
      {359.9999f, Direction::Up, false},   {0.0001f, Direction::Up, false},  {89.9999f, Direction::Right, false},
      {269.9997f, Direction::Left, false}, {45.0f, Direction::Up, true},     {135.0f, Direction::Down, true},
      {225.0f, Direction::Down, true},     {315.0f, Direction::Up, true},    {46.0f, Direction::Right, false},
      {314.0f, Direction::Left, false},    {-90.0f, Direction::Left, false}, {900.0f, Direction::Down, false},
  };
  // In quarters, 45 is 0.5 and goes to 0 (Up), while 135 is 1.5 and 225 is 2.5, and both go to 2
  // (Down). 315 is 3.5, goes to 4 and wraps to Up. Yaws outside one turn wrap too: -90 is Left,
  // and 900 is ten quarters, so Down.
  for (const auto& c : cases) {
    EXPECT_EQ(DirectionUtils::GetDirectionFromYaw(c.yaw), c.expected) << "yaw " << c.yaw;
    if (!c.exactHalf) {
      EXPECT_EQ(DirectionUtils::GetDirection(engine::Quaternions::Yaw(c.yaw)), c.expected) << "rotation of " << c.yaw;
    }
  }
}

TEST(DirectionUtilsTest, ARotationBuiltUpInSmallStepsReadsBackAsItsQuarter) {
  // A platform turning a character by many uneven steps lands a hair off 90 degrees.
  engine::Quaternion q = engine::Quaternions::Yaw(270.0f);  // facing Left
  // The steps of about 2.43 degrees add up to 90, taking 270 to 360. Rounding may leave the sum on
  // either side of the wrap, and both sides must read as Up.
  for (int i = 0; i < 37; ++i) {
    q = q * engine::Quaternions::Yaw(90.0f / 37.0f);
  }
  EXPECT_EQ(DirectionUtils::GetDirection(q), Direction::Up);
}

TEST(DirectionUtilsTest, VectorsAreUnitsOnTheGroundAndOutOfRangeValuesPointUp) {
  EXPECT_EQ(DirectionUtils::GetDirectionVector(Direction::Down), engine::Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_EQ(DirectionUtils::GetDirectionVector(Direction::Right), engine::Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(DirectionUtils::GetDirectionVector(Direction::Left), engine::Vector3(-1.0f, 0.0f, 0.0f));
  EXPECT_EQ(DirectionUtils::GetDirectionVector(Direction::Up), engine::Vector3(0.0f, 0.0f, 1.0f));
  // Values outside 0 to 3 are not wrapped: 7 modulo 4 would be 3, which is Left, but the result is
  // Up.
  EXPECT_EQ(DirectionUtils::GetDirectionVector(static_cast<Direction>(7)), engine::Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(DirectionUtils::GetDirectionVector(static_cast<Direction>(-1)), engine::Vector3(0.0f, 0.0f, 1.0f));
  // The facing yaw of a direction points along its vector.
  for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    const engine::Vector3 forward =
        engine::Quaternions::Forward(engine::Quaternions::Yaw(static_cast<float>(static_cast<int>(dir)) * 90.0f));
    const engine::Vector3 v = DirectionUtils::GetDirectionVector(dir);
    // Compared with a tolerance because a rotation built from sines and cosines in floats need not
    // give exact zeros and ones.
    EXPECT_NEAR(forward.x, v.x, 1e-6f);
    EXPECT_NEAR(forward.z, v.z, 1e-6f);
  }
}

TEST(DirectionUtilsTest, ClassSetsContainExactlyTheirMembers) {
  using Class = game::Character::CharacterClass;
  const Class thiefAndWizard = game::Character::ClassSet(Class::Thief, Class::Wizard);
  // A set is a bit mask with Knight as 1, Thief as 2 and Wizard as 4, so Thief and Wizard together
  // make 6.
  EXPECT_EQ(static_cast<int>(thiefAndWizard), 6);
  EXPECT_TRUE(game::Character::ClassSetContains(thiefAndWizard, Class::Thief));
  EXPECT_TRUE(game::Character::ClassSetContains(thiefAndWizard, Class::Wizard));
  EXPECT_FALSE(game::Character::ClassSetContains(thiefAndWizard, Class::Knight));
  // Built from the bare number, 1 + 2, to show that membership depends on the bits and not on how
  // the set was made.
  const Class knightAndThief = static_cast<Class>(3);
  EXPECT_TRUE(game::Character::ClassSetContains(knightAndThief, Class::Knight));
  EXPECT_TRUE(game::Character::ClassSetContains(knightAndThief, Class::Thief));
  EXPECT_FALSE(game::Character::ClassSetContains(knightAndThief, Class::Wizard));
}

}  // namespace
