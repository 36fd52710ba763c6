// The order of a turn: the hero acts, what that set moving finishes, the enemies may kill the hero, the
// enemies move in passes (chasers first), and the turn closes or continues a queued walk.
#include <gtest/gtest.h>

#include "engine/scene/Animator.h"
#include "game/ui/CharacterInfoPanel.h"
#include "tests/game/turns/TurnScenario.h"

namespace {

using game::GameManager;
using turntest::TurnScenario;
using engine::Vector3;

class TurnSequenceTest : public TurnScenario {};

// A hero pair far from the enemies, to drive turns without being seen.
constexpr const char* kHeroIsland = R"(
    {"id": "h0", "at": [10, 0, 0]}, {"id": "h1", "at": [11, 0, 0]}, {"id": "h2", "at": [12, 0, 0]})";

TEST_F(TurnSequenceTest, AnEnemyThatCanStrikeTheHerosNewWaypointDoesSoBeforeAnyEnemyMoves) {
  Start(R"({"waypoints": [
      {"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]}, {"id": "guard", "at": [2, 0, 0], "goal": true},
      {"id": "r0", "at": [0, 0, 3]}, {"id": "r1", "at": [1, 0, 3]}, {"id": "r2", "at": [2, 0, 3]}],
    "heroes": [{"class": "Wizard", "at": "a", "facing": "Right"}],
    "enemies": [{"class": "Knight", "at": "guard", "facing": "Left", "behavior": "DontMove"},
                {"class": "Thief", "at": "r0", "facing": "Right", "behavior": "StraightLine"}]})");
  Play(1, 0);
  EXPECT_TRUE(hero().IsDead());
  EXPECT_TRUE(game().IsPlayerDead());
  RunSeconds(2.5);  // the hero's death sequence, then the level reload
  // The walker never got its step: the attack ended the turn.
  EXPECT_EQ(enemy(1).transform().position(), Vector3(0, 0, 3));
  // The attacker is a straight walker now, and walks onto its victim's waypoint.
  EXPECT_EQ(enemy(0).behavior, game::Behavior::StraightLine);
  EXPECT_EQ(enemy(0).transform().position(), Vector3(1, 0, 0));
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].buildIndex, kLevelScene);
}

TEST_F(TurnSequenceTest, ALeverPullRunsItsTargetsAndTheEnemiesDoNotAnswer) {
  Start(std::string(R"({"waypoints": [
      {"id": "a", "at": [0, 0, 0]}, {"id": "spin", "at": [0, 0, 1]}, {"id": "goal", "at": [5, 0, 5], "goal": true},
      {"id": "r0", "at": [3, 0, 0]}, {"id": "r1", "at": [3, 0, 1]}, {"id": "r2", "at": [3, 0, 2]}],
    "heroes": [{"class": "Knight", "at": "a", "facing": "Up"}],
    "enemies": [{"class": "Thief", "at": "r0", "facing": "Up", "behavior": "StraightLine"}],
    "switches": [{"kind": "lever", "at": "a", "targets": ["t"]}],
    "turntables": [{"id": "t", "at": "spin"}]})"));
  Tap(0, 0);
  EXPECT_GT(game().GetElementOrEnemyMoving(), 0);  // the turntable is turning
  EXPECT_FALSE(game().IsPlayerMovePending());
  Settle();
  EXPECT_EQ(game().GetElementOrEnemyMoving(), 0);
  EXPECT_EQ(enemy().transform().position(), Vector3(3, 0, 0));
  EXPECT_EQ(hero().transform().position(), Vector3(0, 0, 0));
  EXPECT_FALSE(hero().IsDead());
}

TEST_F(TurnSequenceTest, ARangedKillLeavesTheEnemiesStillAndOneThatGainsTheLineStrikesASecondLater) {
  const struct {
    const char* name;
    bool attackerBehind;
    float speed;
  } cases[] = {{"nobody behind", false, 1.0f}, {"attacker behind", true, 1.0f}, {"attacker behind, speed 2", true, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    loads.clear();
    GameManager::GameSpeedMultiplier = c.speed;
    // The victim stands one unit up on a waypoint not linked to the hero's, so only a dagger reaches it.
    std::string text = R"({"waypoints": [
        {"id": "h", "at": [0, 0, 0]}, {"id": "v", "at": [0, 0, 1]}, {"id": "behind", "at": [0, 0, 2]},
        {"id": "goal", "at": [5, 0, 5], "goal": true},
        {"id": "r0", "at": [3, 0, 0]}, {"id": "r1", "at": [3, 0, 1]}, {"id": "r2", "at": [3, 0, 2]}],
      "unlinked": [["h", "v"]],
      "heroes": [{"class": "Thief", "at": "h", "facing": "Up"}],
      "enemies": [{"class": "Wizard", "at": "v", "facing": "Right", "behavior": "DontMove"},
                  {"class": "Thief", "at": "r0", "facing": "Up", "behavior": "StraightLine"})";
    if (c.attackerBehind) {
      text += R"(, {"class": "Wizard", "at": "behind", "facing": "Down", "behavior": "DontMove"})";
    }
    Start(text + "]}");
    ASSERT_TRUE(enemy(0).highlighted);
    Tap(0, 1);
    EXPECT_TRUE(enemy(0).IsDead());
    EXPECT_FALSE(game().IsPlayerMovePending());
    // While the delayed kill check waits, the turn is busy.
    EXPECT_EQ(game().GetElementOrEnemyMoving(), c.attackerBehind ? 1 : 0);
    RunSeconds(1.0 / c.speed - 0.05);
    EXPECT_FALSE(hero().IsDead());
    RunSeconds(0.1);
    EXPECT_EQ(hero().IsDead(), c.attackerBehind);
    RunSeconds(3.0);
    EXPECT_EQ(enemy(1).transform().position(), Vector3(3, 0, 0));  // no enemy answered the throw
  }
}

TEST_F(TurnSequenceTest, AWalkerBlockedByTheOneAheadFollowsItInTheSameTurn) {
  Start(std::string(R"({"waypoints": [)") + kHeroIsland + R"(,
      {"id": "goal", "at": [20, 0, 0], "goal": true},
      {"id": "r0", "at": [0, 0, 2]}, {"id": "r1", "at": [1, 0, 2]}, {"id": "r2", "at": [2, 0, 2]},
      {"id": "r3", "at": [3, 0, 2]}],
    "heroes": [{"class": "Knight", "at": "h0", "facing": "Right"}],
    "enemies": [{"class": "Thief", "at": "r1", "facing": "Right"}, {"class": "Thief", "at": "r2", "facing": "Right"}]})");
  Play(11, 0);
  EXPECT_EQ(enemy(1).transform().position(), Vector3(3, 0, 2));
  EXPECT_EQ(enemy(0).transform().position(), Vector3(2, 0, 2));
}

TEST_F(TurnSequenceTest, AChaserThatHasSeenAHeroMovesBeforeEveryOtherEnemy) {
  // Both want w. By position the walker (x = 0) would go first; the chaser has seen the hero and goes first.
  Start(R"({"waypoints": [
      {"id": "hero", "at": [1, 0, -1]}, {"id": "side", "at": [2, 0, -1]}, {"id": "w", "at": [1, 0, 0]},
      {"id": "chaser", "at": [1, 0, 1]}, {"id": "walker", "at": [0, 0, 0]}, {"id": "goal", "at": [9, 0, 9], "goal": true}],
    "heroes": [{"class": "Knight", "at": "hero", "facing": "Right"}],
    "enemies": [{"class": "Knight", "at": "walker", "facing": "Right", "behavior": "StraightLine"},
                {"class": "Knight", "at": "chaser", "facing": "Down", "behavior": "FollowPlayer"}]})");
  ASSERT_TRUE(enemy(1).IsFollowingPlayer());
  Play(2, -1);
  EXPECT_EQ(enemy(1).transform().position(), Vector3(1, 0, 0));
  EXPECT_EQ(enemy(0).transform().position(), Vector3(0, 0, 0));
}

TEST_F(TurnSequenceTest, AStraightLineWalkTakesOneStepPerTurnAndStopsWhereTheLineIsBlocked) {
  const std::string board = R"({"waypoints": [
      {"id": "a0", "at": [0, 0, 0]}, {"id": "a1", "at": [0, 0, 1]}, {"id": "a2", "at": [0, 0, 2]},
      {"id": "a3", "at": [0, 0, 3]}, {"id": "a4", "at": [0, 0, 4]}, {"id": "goal", "at": [9, 0, 9], "goal": true},
      {"id": "r0", "at": [3, 0, 0]}, {"id": "r1", "at": [3, 0, 1]}, {"id": "r2", "at": [3, 0, 2]},
      {"id": "r3", "at": [3, 0, 3]}, {"id": "r4", "at": [3, 0, 4]}, {"id": "r5", "at": [3, 0, 5]}],)";
  {
    SCOPED_TRACE("clear line");
    Start(board + R"("heroes": [{"class": "Knight", "at": "a0", "facing": "Up"}],
      "enemies": [{"class": "Thief", "at": "r0", "facing": "Up"}]})");
    Tap(0, 4);
    EXPECT_EQ(game().GetTargetDestination(), Vector3(0, 0, 4));
    engine::Animator* marker = game().GetPlayerDestinationAnim();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->GetBool("Active"));
    EXPECT_EQ(marker->transform().position(), Vector3(0, 0.01f, 4));
    Settle();
    EXPECT_EQ(hero().transform().position(), Vector3(0, 0, 4));
    EXPECT_FALSE(game().IsTargetDestinationDefined());
    EXPECT_FALSE(marker->GetBool("Active"));
    // The enemies answered each of the four steps.
    EXPECT_EQ(enemy().transform().position(), Vector3(3, 0, 4));
  }
  {
    // The Wizard cannot strike an enemy beside him; it stands on the third waypoint of the line.
    SCOPED_TRACE("an enemy the hero cannot strike stands in the line");
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    Start(board + R"("heroes": [{"class": "Wizard", "at": "a0", "facing": "Up"}],
      "enemies": [{"class": "Thief", "at": "r0", "facing": "Up"},
                  {"class": "Knight", "at": "a3", "facing": "Right", "behavior": "DontMove"}]})");
    Play(0, 4);
    EXPECT_EQ(hero().transform().position(), Vector3(0, 0, 2));
    EXPECT_FALSE(game().IsTargetDestinationDefined());
    EXPECT_FALSE(game().GetPlayerDestinationAnim()->GetBool("Active"));
    EXPECT_EQ(enemy(0).transform().position(), Vector3(3, 0, 2));
  }
}

TEST_F(TurnSequenceTest, WhileTheHeroWalksATapCanOnlyQueueAStraightLineOrSwitchHeroes) {
  Start(R"({"waypoints": [
      {"id": "a0", "at": [0, 0, 0]}, {"id": "a1", "at": [0, 0, 1]}, {"id": "a2", "at": [0, 0, 2]},
      {"id": "a3", "at": [0, 0, 3]}, {"id": "a4", "at": [0, 0, 4]}, {"id": "side", "at": [1, 0, 2]},
      {"id": "b", "at": [5, 0, 0]}, {"id": "goal", "at": [9, 0, 9], "goal": true}],
    "heroes": [{"class": "Knight", "at": "a0", "facing": "Up", "startHero": true},
               {"class": "Thief", "at": "b", "facing": "Up"}]})");
  Tap(0, 1);
  Frame();
  ASSERT_TRUE(hero(0).IsMoving());
  Tap(1, 2);  // not in line from the next waypoint: dropped
  EXPECT_FALSE(game().IsTargetDestinationDefined());
  Tap(0, 4);  // three links beyond the next waypoint: queued
  EXPECT_EQ(game().GetTargetDestination(), Vector3(0, 0, 4));
  Tap(5, 0);  // the other hero: selected at once; the queued walk was dropped by the tap itself
  EXPECT_EQ(game().GetPlayer(), &hero(1));
  EXPECT_TRUE(hero(1).highlighted);
  EXPECT_FALSE(hero(0).highlighted);
  RunSeconds(1.0);
  EXPECT_EQ(hero(0).transform().position(), Vector3(0, 0, 1));
  EXPECT_EQ(game().GetPlayer(), &hero(1));
}

TEST_F(TurnSequenceTest, ReachingTheGoalClearsTheLevelSavesItAndLoadsTheNextWithoutAnEnemyPhase) {
  Start(R"({"waypoints": [
      {"id": "a", "at": [0, 0, 0]}, {"id": "goal", "at": [1, 0, 0], "goal": true},
      {"id": "r0", "at": [3, 0, 0]}, {"id": "r1", "at": [3, 0, 1]}],
    "heroes": [{"class": "Knight", "at": "a", "facing": "Right"}],
    "enemies": [{"class": "Thief", "at": "r0", "facing": "Up"}]})");
  Play(1, 0);
  EXPECT_TRUE(game().levelCleared);
  EXPECT_FALSE(game().GetPlayerDestinationAnim()->GetBool("Active"));
  RunSeconds(1.1);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].buildIndex, kLevelScene + 1);
  EXPECT_FLOAT_EQ(loads[0].timeToLoadLevel, 1.0f);
  EXPECT_TRUE(GameManager::DoLevelIntro);
  EXPECT_TRUE(game::PlayerDataSaveLoad::Instance().IsLevelCleared(kLevelScene));
  EXPECT_EQ(enemy().transform().position(), Vector3(3, 0, 0));
}

// Records what the turn controller offers; its marker announces an enemy Knight.
class RecordingPanel : public game::CharacterInfoPanel {
 public:
  void Show(bool isPlayer, game::Character::CharacterClass characterClass) override {
    shown.push_back({isPlayer, characterClass});
  }
  std::optional<MarkerInfo> DescribeNewCharacterMarker(const engine::GameObject&) const override {
    return MarkerInfo{false, game::Character::CharacterClass::Knight};
  }
  std::vector<MarkerInfo> shown;
};

TEST_F(TurnSequenceTest, TappingTheHeroOrAnEnemyHeCannotReachOffersItsClassInformation) {
  const std::string board = R"({"waypoints": [
      {"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]}, {"id": "c", "at": [0, 0, 3]},
      {"id": "goal", "at": [9, 0, 9], "goal": true}],
    "heroes": [{"class": "Wizard", "at": "a", "facing": "Up"}],
    "enemies": [{"class": "Knight", "at": "b", "facing": "Up", "behavior": "DontMove"},
                {"class": "Thief", "at": "c", "facing": "Up", "behavior": "DontMove"}]})";
  {
    SCOPED_TRACE("without a panel nothing is shown");
    Start(board);
    Play(1, 0);
    EXPECT_FALSE(enemy(0).IsDead());
  }
  runtime.reset();
  runtime = std::make_unique<engine::Runtime>();
  RecordingPanel panel;
  Start(board);
  // In place of the level's own panel.
  game::CharacterInfoPanel::Register(&panel);
  engine::GameObject& marker = scene().CreateGameObject("NewCharacterInfo");
  marker.SetTag("NewCharacterInfo");
  Play(0, 0);  // the hero himself
  Play(0, 3);  // an enemy out of reach: the marker announces a Knight, so it stays
  EXPECT_TRUE(marker.activeSelf());
  Play(1, 0);  // the adjacent Knight a Wizard cannot strike
  EXPECT_FALSE(marker.activeSelf());
  game::CharacterInfoPanel::Unregister(&panel);
  ASSERT_EQ(panel.shown.size(), 3u);
  EXPECT_TRUE(panel.shown[0].isPlayer);
  EXPECT_EQ(panel.shown[0].characterClass, game::Character::CharacterClass::Wizard);
  EXPECT_FALSE(panel.shown[1].isPlayer);
  EXPECT_EQ(panel.shown[1].characterClass, game::Character::CharacterClass::Thief);
  EXPECT_EQ(panel.shown[2].characterClass, game::Character::CharacterClass::Knight);
}

}  // namespace
