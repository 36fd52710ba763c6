// How each behaviour plans its first step, walks and turns, and how a chaser sees and follows a hero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Camera.h"
#include "game/board/DirectionUtils.h"
#include "tests/game/turns/TurnScenario.h"

namespace {

using engine::Vector3;
using game::Direction;
using game::GameManager;
using game::Waypoint;
using turntest::TurnScenario;

// Plays levels in which the enemies act by their behaviour, and reads their position, facing, plan
// and animator triggers afterwards. Most tests keep the hero on two remote tiles, so that its
// steps only serve to hand the turn to the enemies. The chaser tests build their own board, since
// there the hero has to stand within reach.
class EnemyBehaviorTest : public TurnScenario {
 public:
  // The hero walks on an island far from the enemies; each of its steps gives the enemies one phase.
  void StartWithIsland(const std::string& waypoints, const std::string& enemiesList) {
    // Both arguments are bare JSON list items without the outer brackets. The waypoints follow a
    // comma, so that argument must hold at least one item.
    Start(R"({"waypoints": [{"id": "h0", "at": [10, 0, 0]}, {"id": "h1", "at": [11, 0, 0]},
        {"id": "goal", "at": [20, 0, 20], "goal": true}, )" +
          waypoints + R"(], "heroes": [{"class": "Knight", "at": "h0", "facing": "Right"}], "enemies": [)" +
          enemiesList + "]}");
  }
  // The hero shuttles between its two tiles, so phases can be repeated without running out of
  // board.
  void Phase() { Play(hero().currentWaypoint == At(10, 0) ? 11.0f : 10.0f, 0); }
};

// W2 (-1, 0, 5) - W (0, 0, 5) - C (1, 0, 5), with N above C, S below it and E to its right.
constexpr const char* kPlus = R"({"id": "W2", "at": [-1, 0, 5]}, {"id": "W", "at": [0, 0, 5]},
    {"id": "C", "at": [1, 0, 5]}, {"id": "N", "at": [1, 0, 6]}, {"id": "S", "at": [1, 0, 4]}, {"id": "E", "at": [2, 0, 5]})";

// Each case gives the state right after the start and after each enemy phase. For the right
// turner, W has no tile below it, so the enemy stays facing Right there; on C it turns Down
// towards S, and the next phase walks it to S. It keeps facing Down at that dead end, whereas the
// straight walker of the first case turns about on reaching r0.
TEST_F(EnemyBehaviorTest, EachBehaviourPlansWalksAndTurnsByItsRule) {
  struct Step {
    Vector3 at;
    Direction facing;
  };
  const struct {
    const char* name;
    const char* waypoints;
    const char* enemy;
    Step afterStart;
    std::vector<Step> afterPhases;
    // The animator is new for each case, so triggers fired at the start and in later phases are
    // counted together.
    const char* turnTrigger;  // fired at some point, or nullptr for none
  } cases[] = {
      {"a straight walker at a dead end turns about at once and walks back",
       R"({"id": "r0", "at": [0, 0, 5]}, {"id": "r1", "at": [1, 0, 5]}, {"id": "r2", "at": [2, 0, 5]})",
       R"({"class": "Thief", "at": "r2", "facing": "Right", "behavior": "StraightLine"})",
       {{2, 0, 5}, Direction::Left},
       {{{1, 0, 5}, Direction::Left}, {{0, 0, 5}, Direction::Right}},
       "uTurn"},
      {"a straight walker with no link either way stands still", R"({"id": "r0", "at": [0, 0, 5]})",
       R"({"class": "Thief", "at": "r0", "facing": "Right", "behavior": "StraightLine"})",
       {{0, 0, 5}, Direction::Right},
       {{{0, 0, 5}, Direction::Right}},
       nullptr},
      {"a right turner goes straight where it cannot turn, then turns right", kPlus,
       R"({"class": "Thief", "at": "W2", "facing": "Right", "behavior": "TurnRight"})",
       {{-1, 0, 5}, Direction::Right},
       {{{0, 0, 5}, Direction::Right}, {{1, 0, 5}, Direction::Down}, {{1, 0, 4}, Direction::Down}},
       "TurnRight"},
      {"a left turner turns left", kPlus, R"({"class": "Thief", "at": "W2", "facing": "Right", "behavior": "TurnLeft"})",
       {{-1, 0, 5}, Direction::Right},
       {{{0, 0, 5}, Direction::Right}, {{1, 0, 5}, Direction::Up}, {{1, 0, 6}, Direction::Up}},
       "TurnLeft"},
      {"a left turner facing a dead end at the start turns about by the straight rule",
       R"({"id": "r0", "at": [0, 0, 5]}, {"id": "r1", "at": [1, 0, 5]})",
       R"({"class": "Thief", "at": "r1", "facing": "Right", "behavior": "TurnLeft"})",
       {{1, 0, 5}, Direction::Left},
       {{{0, 0, 5}, Direction::Left}},
       "uTurn"},
      {"a stander never moves", kPlus, R"({"class": "Thief", "at": "C", "facing": "Up", "behavior": "DontMove"})",
       {{1, 0, 5}, Direction::Up},
       {{{1, 0, 5}, Direction::Up}, {{1, 0, 5}, Direction::Up}},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old runtime is destroyed first; assigning the new one directly would build it while the
    // old one still existed.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    StartWithIsland(c.waypoints, c.enemy);
    // Read before Settle: a walker that starts at a dead end already has its new facing here, even
    // though the turn itself has yet to play out.
    EXPECT_EQ(enemy().currentDirection, c.afterStart.facing);
    EXPECT_EQ(enemy().transform().position(), c.afterStart.at);
    Settle();
    for (std::size_t i = 0; i < c.afterPhases.size(); ++i) {
      SCOPED_TRACE("phase " + std::to_string(i + 1));
      Phase();
      EXPECT_EQ(enemy().transform().position(), c.afterPhases[i].at);
      EXPECT_EQ(enemy().currentDirection, c.afterPhases[i].facing);
    }
    if (c.turnTrigger != nullptr) {
      // Only more than zero is asked for, because a case may turn more than once: the first one
      // does so at the start and again on r0.
      EXPECT_GT(enemy().anim->TriggerSetCount(c.turnTrigger), 0);
    } else {
      EXPECT_EQ(enemy().anim->TriggerSetCount("TurnRight") + enemy().anim->TriggerSetCount("TurnLeft") +
                    enemy().anim->TriggerSetCount("uTurn"),
                0);
    }
  }
}

// No phase is played here; the test looks only at the plan and the facing chosen at the start. The
// second and fourth cases show that the two are separate: a disabled waypoint behind is still
// planned, but the enemy does not turn towards it.
TEST_F(EnemyBehaviorTest, AStraightWalkerBlockedAheadPlansTheWaypointBehindAndTurnsOnlyOntoAnEnabledOne) {
  // The walker on w faces Right towards `ahead` (4, 0, 5); `behind` (2, 0, 5) is on its other side. A
  // waypoint missing from the level is simply left out.
  const struct {
    const char* name;
    const char* ahead;   // "", or the "active" value of the waypoint ahead
    const char* behind;  // the same for the waypoint behind
    bool plansBehind;    // the plan holds the waypoint behind (else nothing)
    Direction facing;
    bool inactive;
  } cases[] = {
      {"disabled ahead, enabled behind: a U-turn", "false", "true", true, Direction::Left, false},
      {"disabled ahead, disabled behind: facing kept, the plan is the one behind", "false", "false", true,
       Direction::Right, false},
      {"disabled ahead, nothing behind: facing kept, no plan", "false", "", false, Direction::Right, true},
      {"nothing ahead, disabled behind: facing kept, the plan is the one behind", "", "false", true,
       Direction::Right, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    std::string waypoints = R"({"id": "w", "at": [3, 0, 5]})";
    // An empty active value skips the waypoint, so that side has no tile at all. For the first
    // case the loop adds ahead at x = 4 with active false, then behind at x = 2 with active true,
    // each one unit from the walker at x = 3.
    for (const auto& [id, x, active] : {std::tuple{"ahead", 4, c.ahead}, std::tuple{"behind", 2, c.behind}}) {
      if (*active != '\0') {
        waypoints += std::string(R"(, {"id": ")") + id + R"(", "at": [)" + std::to_string(x) +
                     R"(, 0, 5], "active": )" + active + "}";
      }
    }
    StartWithIsland(waypoints, R"({"class": "Thief", "at": "w", "facing": "Right", "behavior": "StraightLine"})");
    Settle();
    const Waypoint* planned = enemy().nextWaypoint;
    EXPECT_EQ(planned != nullptr, c.plansBehind);
    if (planned != nullptr) {
      // Whenever there is a plan it is the tile at x = 2, whether that tile is enabled or not.
      EXPECT_EQ(planned->transform().position(), Vector3(2, 0, 5));
    }
    EXPECT_EQ(enemy().currentDirection, c.facing);
    // The flag goes with having no plan, not with being blocked: of the four cases only the one
    // with nothing behind sets it.
    EXPECT_EQ(enemy().anim->GetBool("Inactive"), c.inactive);
  }
}

TEST_F(EnemyBehaviorTest, TheBehaviourIconSitsOnTheEnemysOwnTileWhicheverWayItFacesAndAStanderHasNone) {
  // Four walkers on lone waypoints face the four ways and stand still; a stander stands beside them.
  StartWithIsland(R"({"id": "u", "at": [0, 0, 0]}, {"id": "r", "at": [3, 0, 0]}, {"id": "d", "at": [0, 0, 3]},
      {"id": "l", "at": [3, 0, 3]}, {"id": "s", "at": [6, 0, 3]})",
                  R"({"class": "Thief", "at": "u", "facing": "Up"}, {"class": "Thief", "at": "r", "facing": "Right"},
      {"class": "Thief", "at": "d", "facing": "Down"}, {"class": "Thief", "at": "l", "facing": "Left"},
      {"class": "Knight", "at": "s", "facing": "Down", "behavior": "DontMove"})");
  Settle();
  const Vector3 eye = engine::Camera::main()->transform().position();
  // The offset of the enemy facing Up serves as the reference. An icon that swung round with its
  // enemy's facing would give the other three a different x or z.
  const Vector3 firstOffset =
      enemy(0).behaviorDisplayAnim->transform().position() - enemy(0).transform().position();
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(game::DirectionUtils::Name(enemy(i).currentDirection));
    const engine::Animator& display = *enemy(i).behaviorDisplayAnim;
    EXPECT_TRUE(display.IsInState("Shown"));
    const Vector3 icon = display.transform().position();
    const Vector3 offset = icon - enemy(i).transform().position();
    EXPECT_NEAR(offset.x, firstOffset.x, 1e-4f);
    EXPECT_NEAR(offset.z, firstOffset.z, 1e-4f);
    // Seen from the camera, the icon lies over the enemy's own tile, not over a neighbour's.
    const float along = eye.y / (eye.y - icon.y);
    // Follows the line from the eye through the icon down to the board at y = 0. With the eye at
    // height 10 and the icon at 2, along is 10 / 8 = 1.25, a quarter further than the icon. This
    // needs the eye to be higher than the icon.
    const Vector3 onBoard = eye + (icon - eye) * along;
    const Vector3 tile = enemy(i).currentWaypoint->transform().position();
    // Half a unit is half the distance between adjacent tiles, so a point within it is closer to
    // this tile than to one a unit away along either axis.
    EXPECT_LT(std::abs(onBoard.x - tile.x), 0.5f);
    EXPECT_LT(std::abs(onBoard.z - tile.z), 0.5f);
  }
  EXPECT_TRUE(enemy(4).behaviorDisplayAnim->IsInState("Hidden"));
}

TEST_F(EnemyBehaviorTest, ATurnOnTheSpotKeepsTheTurnBusyForItsScaledDuration) {
  for (float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    // Set before the level starts, because the turn being timed begins with the level.
    GameManager::GameSpeedMultiplier = speed;
    StartWithIsland(R"({"id": "r0", "at": [0, 0, 5]}, {"id": "r1", "at": [1, 0, 5]})",
                    R"({"class": "Thief", "at": "r1", "facing": "Right"})");
    // The walker on r1 faces a dead end, so its U-turn is under way as soon as the level has
    // started.
    EXPECT_EQ(game().GetElementOrEnemyMoving(), 1);
    // The two waits bracket the end of the turn. At speed 1 they stop at 0.32 and 0.37 seconds
    // around 0.35; at speed 2 they stop at 0.145 and 0.195 around 0.175.
    RunSeconds(0.35 / speed - 0.03);
    EXPECT_EQ(game().GetElementOrEnemyMoving(), 1);
    RunSeconds(0.05);
    EXPECT_EQ(game().GetElementOrEnemyMoving(), 0);
    // The model's rotation follows the new facing once the turn has played.
    EXPECT_EQ(game::DirectionUtils::GetDirection(enemy().transform().rotation()), Direction::Left);
  }
}

TEST_F(EnemyBehaviorTest, AChaserSeesUpToTwoLinksAheadUnlessSomeoneStandsInBetween) {
  const struct {
    const char* name;
    const char* heroAt;
    const char* blockerAt;  // an enemy standing in between, or "" for none
    bool sees;
  } cases[] = {
      {"two ahead over an empty waypoint", "c2", "", true},
      {"one ahead", "c1", "", true},
      {"behind an enemy", "c2", "c1", false},
      {"to the side", "side", "", false},
      {"behind the chaser", "back", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    // The chaser comes first in the list, so enemy() still means the chaser when a blocker is
    // added after it.
    std::string enemiesList = R"({"class": "Knight", "at": "c0", "facing": "Right", "behavior": "FollowPlayer"})";
    if (*c.blockerAt != '\0') {
      enemiesList += R"(, {"class": "Knight", "at": ")" + std::string(c.blockerAt) +
                     R"(", "facing": "Up", "behavior": "DontMove"})";
    }
    Start(R"({"waypoints": [{"id": "back", "at": [-1, 0, 0]}, {"id": "c0", "at": [0, 0, 0]},
        {"id": "c1", "at": [1, 0, 0]}, {"id": "c2", "at": [2, 0, 0]}, {"id": "side", "at": [0, 0, 1]},
        {"id": "goal", "at": [20, 0, 20], "goal": true}],
      "heroes": [{"class": "Knight", "at": ")" + std::string(c.heroAt) + R"(", "facing": "Up"}],
      "enemies": [)" + enemiesList + "]}");
    // Read straight after the start, so the chaser has to notice the hero before anyone has moved.
    EXPECT_EQ(enemy().IsFollowingPlayer(), c.sees);
    // The animator flag is the opposite of following: a chaser that sees no hero is shown looking
    // for one.
    EXPECT_EQ(enemy().anim->GetBool("LookingForPlayer"), !c.sees);
  }
}

TEST_F(EnemyBehaviorTest, AChaserStepsOntoTheWaypointTheHeroLeftAndTurnsWithTheTrail) {
  // The chaser sees the hero two links ahead and follows one step behind, turning where the trail turns.
  // A Knight strikes only a linked neighbour, so it never catches a hero who keeps walking.
  Start(R"({"waypoints": [{"id": "c0", "at": [0, 0, 0]}, {"id": "c1", "at": [1, 0, 0]}, {"id": "c2", "at": [2, 0, 0]},
      {"id": "c3", "at": [3, 0, 0]}, {"id": "up", "at": [3, 0, 1]}, {"id": "up2", "at": [3, 0, 2]},
      {"id": "goal", "at": [20, 0, 20], "goal": true}],
    "heroes": [{"class": "Knight", "at": "c2", "facing": "Right"}],
    "enemies": [{"class": "Knight", "at": "c0", "facing": "Right", "behavior": "FollowPlayer"}]})");
  // The hero starts two links ahead, the furthest distance at which the chaser sees it; without
  // this sighting the trail below would test nothing.
  ASSERT_TRUE(enemy().IsFollowingPlayer());
  const struct {
    float x, z;
    Vector3 chaser;
    // The facing is the one held after arrival. On the last hop the chaser reaches c3 by moving
    // Right and ends facing Up, because the hero went up from there.
    Direction facing;
  } trail[] = {{3, 0, {1, 0, 0}, Direction::Right}, {3, 1, {2, 0, 0}, Direction::Right}, {3, 2, {3, 0, 0}, Direction::Up}};
  for (const auto& hop : trail) {
    // Each hop is a hero step and the enemy's answer. The hero goes from c2 to c3 and the chaser
    // from c0 to c1, which leaves two links between them again.
    Play(hop.x, hop.z);
    EXPECT_EQ(enemy().transform().position(), hop.chaser);
    EXPECT_EQ(enemy().currentDirection, hop.facing);
    EXPECT_TRUE(enemy().IsFollowingPlayer());
  }
  EXPECT_FALSE(hero().IsDead());
}

}  // namespace
