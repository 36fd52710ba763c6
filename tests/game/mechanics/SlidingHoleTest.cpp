// A collapsed column stays a hole wherever a slide takes it: it links to nothing and nothing links to it.
#include <gtest/gtest.h>

#include "game/board/Direction.h"
#include "game/board/WaypointConnectors.h"
#include "tests/game/turns/TurnScenario.h"

namespace {

using game::Direction;
using game::Waypoint;
using turntest::TurnScenario;

class SlidingHoleTest : public TurnScenario {};

// The hero stands on a lever at (1, 0); an enemy walks onto a one-visit column at (5, 3) and drops through
// it; the lever then slides the collapsed column to (2, 0), beside the hero, where a plain waypoint (2, 1)
// also waits above it.
constexpr const char* kLevel = R"({"waypoints": [
    {"id": "h0", "at": [0, 0, 0]}, {"id": "h1", "at": [1, 0, 0]}, {"id": "above", "at": [2, 0, 1]},
    {"id": "e0", "at": [4, 0, 3]}, {"id": "col", "at": [5, 0, 3], "hitPoints": 1},
    {"id": "goal", "at": [20, 0, 20], "goal": true}],
  "heroes": [{"class": "Knight", "at": "h0", "facing": "Right"}],
  "enemies": [{"class": "Thief", "at": "e0", "facing": "Right", "behavior": "StraightLine"}],
  "switches": [{"kind": "lever", "at": "h1", "targets": ["slide"]}],
  "movers": [{"id": "slide", "waypoint": "col", "to": [2, 0, 0]}]})";

TEST_F(SlidingHoleTest, AColumnAnEnemyDroppedThroughSlidesBesideTheHeroAndStaysAHole) {
  Start(kLevel);
  Waypoint* column = At(5, 3);
  ASSERT_NE(column, nullptr);

  Play(1, 0);  // the hero steps onto the lever; the enemy answers by stepping onto the column
  ASSERT_TRUE(enemy().IsDead());
  ASSERT_EQ(column->hitPoints, 0);

  Play(1, 0);  // the hero pulls the lever under him: the hole slides beside him
  ASSERT_EQ(At(2, 0), column);
  Waypoint* heroWaypoint = At(1, 0);
  Waypoint* above = At(2, 1);
  for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    EXPECT_EQ(column->GetConnectedWaypoint(dir), nullptr);
    EXPECT_FALSE(column->GetComponent<game::WaypointConnectors>()->IsLineShown(dir));
  }
  EXPECT_EQ(heroWaypoint->GetConnectedWaypoint(Direction::Right), nullptr);
  EXPECT_FALSE(heroWaypoint->GetComponent<game::WaypointConnectors>()->IsLineShown(Direction::Right));
  EXPECT_EQ(above->GetConnectedWaypoint(Direction::Down), nullptr);

  Play(2, 0);  // a tap on the hole moves nobody
  EXPECT_EQ(hero().currentWaypoint, heroWaypoint);
  EXPECT_FALSE(hero().IsDead());
}

}  // namespace
