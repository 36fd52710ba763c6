// What a tap means to the selected hero: each row of the hero's rules, tested in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/board/DirectionUtils.h"
#include "game/mechanics/Switch.h"
#include "tests/game/turns/TurnScenario.h"

namespace {

using turntest::TurnScenario;

// Makes one tap per table row on a freshly built board, then checks the returned value and the
// state the tap leaves behind. The loop turns a row's hero, enemy and lever into level text,
// starts it, taps once and hands the fixture to the row's check. The result is true just for the
// rows where the hero steps onto the tapped waypoint at once; a lever pull, a kill from a distance
// and the start of a longer walk all give false. No frame runs between tap and check, so the
// checks see what the call itself has set.
class TryMoveToWaypointTest : public TurnScenario {};

TEST_F(TryMoveToWaypointTest, EachRowOfTheTapRules) {
  // h (0, 0, 0) links Right to n, n2 and far in a line; g (0, 0, 2) is in line but not linked (no (0, 0, 1));
  // d (1, 0, 1) is diagonal.
  const std::string board = R"({"waypoints": [
      {"id": "h", "at": [0, 0, 0]}, {"id": "n", "at": [1, 0, 0]}, {"id": "n2", "at": [2, 0, 0]},
      {"id": "far", "at": [3, 0, 0]}, {"id": "g", "at": [0, 0, 2]}, {"id": "d", "at": [1, 0, 2]},
      {"id": "goal", "at": [9, 0, 9], "goal": true}],)";
  using Check = std::function<void(TryMoveToWaypointTest&)>;
  const struct {
    const char* name;
    const char* hero;
    const char* enemy;  // "Class at", or "" for none
    bool lever;
    bool dead;
    float x, z;
    bool result;
    // Runs after the tap and covers what the result cannot tell: rows 6 and 8 both return false,
    // but only row 6 has killed an enemy.
    Check check;
  } rows[] = {
      {"0: a dead hero does nothing", "Knight", "", false, true, 1, 0, false,
       [](TryMoveToWaypointTest& t) { EXPECT_EQ(t.hero().nextWaypoint, t.At(0, 0)); }},
      {"1: own waypoint with a lever pulls it", "Knight", "", true, false, 0, 0, false,
       [](TryMoveToWaypointTest& t) {
         // A failed assertion returns from this lambda only. That keeps the next line from using a
         // null switch, while the loop goes on to the other rows.
         ASSERT_NE(t.At(0, 0)->manualSwitch, nullptr);
         EXPECT_TRUE(t.At(0, 0)->manualSwitch->isActivated);
         EXPECT_EQ(t.hero().transform().position(), engine::Vector3(0, 0, 0));
         EXPECT_EQ(t.hero().currentDirection, game::DirectionUtils::GetDirection(t.hero().transform().rotation()));
       }},
      {"2: own waypoint without a lever", "Knight", "", false, false, 0, 0, false,
       [](TryMoveToWaypointTest& t) { EXPECT_FALSE(t.hero().move); }},
      {"3: a free linked neighbour is a step", "Wizard", "", false, false, 1, 0, true,
       [](TryMoveToWaypointTest& t) {
         EXPECT_TRUE(t.hero().move);
         // Occupancy changes hands within the call, before any frame has moved the hero: the
         // target already holds it and the start is already empty.
         EXPECT_EQ(t.At(1, 0)->characterOnWaypoint, &t.hero());
         EXPECT_EQ(t.At(0, 0)->characterOnWaypoint, nullptr);
         EXPECT_EQ(t.hero().previousWaypoint, t.At(0, 0));
       }},
      {"4: a linked enemy the hero can kill", "Knight", "Wizard n", false, false, 1, 0, true,
       [](TryMoveToWaypointTest& t) {
         EXPECT_TRUE(t.enemy().IsDead());
         EXPECT_EQ(t.At(1, 0)->characterOnWaypoint, &t.hero());
         EXPECT_EQ(t.hero().nextWaypoint, t.At(1, 0));
       }},
      {"5: a linked enemy the hero cannot kill", "Wizard", "Knight n", false, false, 1, 0, false,
       [](TryMoveToWaypointTest& t) {
         EXPECT_FALSE(t.enemy().IsDead());
         EXPECT_EQ(t.At(1, 0)->characterOnWaypoint, &t.enemy());
         EXPECT_FALSE(t.hero().move);
       }},
      {"6: a highlighted enemy two away is killed from here", "Thief", "Wizard n2", false, false, 2, 0, false,
       [](TryMoveToWaypointTest& t) {
         EXPECT_TRUE(t.enemy().IsDead());
         // The dead enemy gives up its waypoint, but the hero does not take it over, unlike the
         // kill at close range in row 4.
         EXPECT_EQ(t.At(2, 0)->characterOnWaypoint, nullptr);
         EXPECT_EQ(t.hero().transform().position(), engine::Vector3(0, 0, 0));
         // Every row starts the hero facing Up, so Right shows that the tap turned it towards its
         // target.
         EXPECT_EQ(t.hero().currentDirection, game::Direction::Right);
       }},
      {"7: a waypoint along a straight line of links is walked to", "Knight", "", false, false, 3, 0, false,
       [](TryMoveToWaypointTest& t) { EXPECT_EQ(t.game().GetTargetDestination(), engine::Vector3(3, 0, 0)); }},
      {"7: an enemy in line that is not highlighted is walked towards", "Knight", "Thief far", false, false, 3, 0,
       false,
       [](TryMoveToWaypointTest& t) {
         EXPECT_FALSE(t.enemy().IsDead());
         // The destination is the enemy's own waypoint, three units away; the tap sets the walk's
         // aim and leaves the enemy alive.
         EXPECT_EQ(t.game().GetTargetDestination(), engine::Vector3(3, 0, 0));
       }},
      {"8: in line across a gap", "Knight", "", false, false, 0, 2, false,
       [](TryMoveToWaypointTest& t) { EXPECT_FALSE(t.game().IsTargetDestinationDefined()); }},
      {"8: a diagonal", "Knight", "", false, false, 1, 2, false,
       [](TryMoveToWaypointTest& t) { EXPECT_FALSE(t.game().IsTargetDestinationDefined()); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    // board ends with a comma and this text has no closing brace yet, so that enemies, switches
    // and turntables can still be appended. The brace comes last, in the call to Start.
    std::string text = board + R"("heroes": [{"class": ")" + row.hero + R"(", "at": "h", "facing": "Up"}])";
    const std::string enemy = row.enemy;
    if (!enemy.empty()) {
      // Splits "Wizard n2" into the class "Wizard" and the waypoint id "n2"; a row with an enemy
      // must therefore contain the space.
      const auto space = enemy.find(' ');
      text += R"(, "enemies": [{"class": ")" + enemy.substr(0, space) + R"(", "at": ")" + enemy.substr(space + 1) +
              R"(", "facing": "Up", "behavior": "DontMove"}])";
    }
    if (row.lever) {
      // A switch must name at least one target, so the lever gets a turntable, placed on d, away
      // from the hero.
      text += R"(, "switches": [{"kind": "lever", "at": "h", "targets": ["t"]}], "turntables": [{"id": "t", "at": "d"}])";
    }
    Start(text + "}");
    // Set after Start, on a hero that has no enemy near it, so the row tests the flag alone.
    hero().isDead = row.dead;
    EXPECT_EQ(hero().TryMoveToWaypoint(At(row.x, row.z)), row.result);
    row.check(*this);
  }
}

}  // namespace
