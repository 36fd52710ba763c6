// Who can kill whom, at which range, and when an enemy strikes the hero in front of it.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/turns/TurnScenario.h"

namespace {

using turntest::TurnScenario;

// Builds tiny boards as JSON text and asks two questions of a hero and an enemy. The first test
// varies class, distance and link and asks only whether the hero can be killed; the second adds
// facing, holes and blocking enemies and asks whether the enemy would strike now. Each case
// replaces the runtime before it starts its level, so nothing done to characters or waypoints in
// one case reaches the next, and hero() and enemy() are read only after Start.
class KillRulesTest : public TurnScenario {
 protected:
  // The hero on "h" (0, 0, 0); the enemy one unit away on "linked" (1, 0, 0) or "unlinked" (0, 0, 1), or
  // two units away on "far" (-2, 0, 0).
  void StartPair(const std::string& victim, const std::string& attacker, const std::string& where,
                 const std::string& facing = "Left") {
    // Both neighbours of h are one unit away and differ only in the link, which the "unlinked"
    // list removes for one of them. No waypoint stands at (-1, 0, 0), so "far" has no chain of
    // links to h either.
    Start(R"({"waypoints": [
        {"id": "h", "at": [0, 0, 0]}, {"id": "linked", "at": [1, 0, 0]}, {"id": "unlinked", "at": [0, 0, 1]},
        {"id": "far", "at": [-2, 0, 0]}, {"id": "goal", "at": [9, 0, 9], "goal": true}],
      "unlinked": [["h", "unlinked"]],
      "heroes": [{"class": ")" + victim + R"(", "at": "h", "facing": "Up"}],
      "enemies": [{"class": ")" + attacker + R"(", "at": ")" + where + R"(", "facing": ")" + facing +
          R"(", "behavior": "DontMove"}]})");
  }
};

// Nine rows against three victims make 27 levels, each built from scratch. A row keeps attacker
// and range fixed, so reading across it shows how the victim's class changes the answer.
TEST_F(KillRulesTest, TheKillMatrix) {
  // Columns: victim Knight, Thief, Wizard.
  const struct {
    const char* attacker;
    const char* where;
    bool kills[3];
  } rows[] = {
      {"Knight", "linked", {true, true, true}},     {"Knight", "unlinked", {true, true, true}},
      {"Knight", "far", {false, false, false}},     {"Thief", "linked", {true, true, true}},
      {"Thief", "unlinked", {false, true, true}},   {"Thief", "far", {false, true, true}},
      {"Wizard", "linked", {false, false, false}},  {"Wizard", "unlinked", {false, false, false}},
      {"Wizard", "far", {true, true, true}},
  };
  // The order must match the columns of kills, because v indexes both arrays.
  const char* victims[] = {"Knight", "Thief", "Wizard"};
  for (const auto& row : rows) {
    for (int v = 0; v < 3; ++v) {
      SCOPED_TRACE(std::string(row.attacker) + " on " + row.where + " against " + victims[v]);
      // Destroying the old runtime first matters: with the assignment alone, the new one would be
      // constructed while the old one still lives.
      runtime.reset();
      runtime = std::make_unique<engine::Runtime>();
      StartPair(victims[v], row.attacker, row.where);
      // Facing plays no part here. The enemy faces Left by default, so from "far" at x = -2 it
      // looks away from the hero, and yet the Wizard row expects a kill.
      EXPECT_EQ(hero().CanBeKilledBy(enemy()), row.kills[v]);
    }
  }
}

// A possible kill is not yet a strike. The matrix lets a knight kill a knight across a missing
// link, but here a knight beside the hero without a link must not attack.
TEST_F(KillRulesTest, AnEnemyStrikesOnlyAlongItsFacingAndOnlyWhatTheRulesAllow) {
  const struct {
    const char* name;
    const char* board;  // extra waypoints and enemies around the hero on h (0, 0, 0)
    bool attacks;
  } cases[] = {
      {"wizard two ahead over an empty waypoint",
       R"({"id": "m", "at": [1, 0, 0]}, {"id": "e", "at": [2, 0, 0]}], "enemies": [
          {"class": "Wizard", "at": "e", "facing": "Left", "behavior": "DontMove"}]})",
       true},
      {"wizard two ahead over a hole",
       R"({"id": "e", "at": [2, 0, 0]}], "enemies": [
          {"class": "Wizard", "at": "e", "facing": "Left", "behavior": "DontMove"}]})",
       true},
      {"wizard two ahead behind another enemy",
       R"({"id": "m", "at": [1, 0, 0]}, {"id": "e", "at": [2, 0, 0]}], "enemies": [
          {"class": "Wizard", "at": "e", "facing": "Left", "behavior": "DontMove"},
          {"class": "Knight", "at": "m", "facing": "Up", "behavior": "DontMove"}]})",
       false},
      {"wizard facing away",
       R"({"id": "m", "at": [1, 0, 0]}, {"id": "e", "at": [2, 0, 0]}], "enemies": [
          {"class": "Wizard", "at": "e", "facing": "Right", "behavior": "DontMove"}]})",
       false},
      {"wizard beside the hero",
       R"({"id": "e", "at": [1, 0, 0]}], "enemies": [
          {"class": "Wizard", "at": "e", "facing": "Left", "behavior": "DontMove"}]})",
       false},
      {"knight beside, linked",
       R"({"id": "e", "at": [1, 0, 0]}], "enemies": [
          {"class": "Knight", "at": "e", "facing": "Left", "behavior": "DontMove"}]})",
       true},
      {"knight beside, not linked",
       R"({"id": "e", "at": [1, 0, 0]}], "unlinked": [["h", "e"]], "enemies": [
          {"class": "Knight", "at": "e", "facing": "Left", "behavior": "DontMove"}]})",
       false},
      {"thief two ahead of a knight hero",
       R"({"id": "m", "at": [1, 0, 0]}, {"id": "e", "at": [2, 0, 0]}], "enemies": [
          {"class": "Thief", "at": "e", "facing": "Left", "behavior": "DontMove"}]})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    // The text stops inside the waypoint list, after a comma. So c.board has to begin with a
    // waypoint, close the list, add its other keys and close the whole object.
    Start(std::string(R"({"heroes": [{"class": "Knight", "at": "h", "facing": "Up"}],
      "waypoints": [{"id": "h", "at": [0, 0, 0]}, {"id": "goal", "at": [9, 0, 9], "goal": true}, )") +
          c.board);
    // Facing counts for this call: the wizard on (2, 0, 0) strikes the hero on (0, 0, 0) when it
    // faces Left and does not when it faces Right.
    EXPECT_EQ(enemy().CanAttackNextAttackableWaypoint(), c.attacks);
  }
  {
    SCOPED_TRACE("thief two ahead of a wizard hero throws, and becomes a hidden straight walker");
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    // The places are those of the last table case; only the hero's class changes, from Knight to
    // Wizard, and that turns the answer from false to true.
    Start(R"({"heroes": [{"class": "Wizard", "at": "h", "facing": "Up"}],
      "waypoints": [{"id": "h", "at": [0, 0, 0]}, {"id": "goal", "at": [9, 0, 9], "goal": true},
                    {"id": "m", "at": [1, 0, 0]}, {"id": "e", "at": [2, 0, 0]}],
      "enemies": [{"class": "Thief", "at": "e", "facing": "Left", "behavior": "TurnLeft"}]})");
    ASSERT_TRUE(enemy().CanAttackNextAttackableWaypoint());
    enemy().AttackNextAttackableWaypoint();
    EXPECT_TRUE(hero().IsDead());
    // The level gives the thief TurnLeft, so StraightLine can only come from the attack.
    EXPECT_EQ(enemy().behavior, game::Behavior::StraightLine);
    EXPECT_FALSE(enemy().highlighted);
    // No frame runs between the attack and these checks, so the flag and the animator state must
    // both change within the call itself.
    EXPECT_TRUE(enemy().highlightedAnim->IsInState("Invisible"));
    EXPECT_GT(enemy().behaviorDisplayAnim->TriggerSetCount("DontMove"), 0);
    // A ranged attack leaves the thrower where it stands.
    EXPECT_EQ(enemy().nextWaypoint, At(1, 0));
    EXPECT_FALSE(enemy().move);
  }
}

}  // namespace
