// Taking moves back, through headless runs: the board after an undo is the board of a fresh run of the
// same taps without the last one, whatever the last one did (a column cracked, a step, a lever, a kill, a
// kill from afar, a hero switch); redo plays the tap again; undo on a level restarted after a death brings back the position
// just before the fatal tap, and on a level retried before any tap its start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/ReplayRunner.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;
using tools::ReplayToken;

const std::string kLevel = std::string(BM_FIXTURES_DIR) + "/levels/undo.json";

// The board of a report, without what follows the run's own history (frames, taps counted, log, interface,
// camera).
nlohmann::ordered_json Board(const nlohmann::ordered_json& report) {
  nlohmann::ordered_json board;
  for (const char* key : {"result", "selected", "heroes", "enemies", "waypoints", "switches"}) {
    board[key] = report[key];
  }
  // Where the waypoints are on the screen follows the camera, which an undo leaves where the player had it.
  for (auto& waypoint : board["waypoints"]) {
    waypoint.erase("screen");
  }
  return board;
}

nlohmann::ordered_json Play(const std::string& level, const std::vector<engine::Vector2>& taps, const char* tokens = "",
                           bool follow = false) {
  ReplaySettings settings;
  settings.level = level;
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.taps = taps;
  settings.tokens = ReplayRunner::ParseTokens(tokens).value();
  settings.screen = tools::ReplayScreen{1280, 720};
  settings.follow = follow;
  ReplayRunner runner(settings);
  game::ContentErrors errors;
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  return runner.report();
}

std::vector<engine::Vector2> Taps(const char* text) {
  return ReplayRunner::ParseTaps(text).value();
}

TEST(UndoReplayTest, UndoLeavesTheBoardOfTheTapsWithoutTheLastOne) {
  engine::Log::SetStderrEnabled(false);
  // Onto a column (it cracks), onto a lever's tile, the lever, a kill, a hero switch.
  const std::vector<engine::Vector2> all = Taps("1,0 2,0 2,0 3,0 0,1");
  for (std::size_t n = 1; n <= all.size(); ++n) {
    const std::vector<engine::Vector2> played(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    const std::vector<engine::Vector2> fewer(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n - 1));
    const auto undone = Play(kLevel, played, "undo");
    EXPECT_EQ(Board(undone), Board(Play(kLevel, fewer))) << "undo after " << n << " taps";
    EXPECT_EQ(Board(Play(kLevel, played, "undo redo")), Board(Play(kLevel, played))) << "redo after " << n << " taps";
  }
  // Two undos take two taps back; a tap that did nothing (an empty board point) is not one of them.
  EXPECT_EQ(Board(Play(kLevel, Taps("1,0 2,0 9,9 2,0"), "undo undo")), Board(Play(kLevel, Taps("1,0"))));
}

TEST(UndoReplayTest, ABoltFromAfarIsUndoneOnItsOwn) {
  engine::Log::SetStderrEnabled(false);
  // Level 20: the wizard steps to 3,0, then strikes the knight on 3,2 from two tiles away. The kill shows
  // on the board only once the bolt lands, frames after its tap.
  const auto killed = Play("20", Taps("3,0 3,2"));
  ASSERT_EQ(killed["enemies"][2]["class"], "Knight");
  ASSERT_TRUE(killed["enemies"][2]["dead"].get<bool>());
  const auto undone = Play("20", Taps("3,0 3,2"), "undo");
  EXPECT_FALSE(undone["enemies"][2]["dead"].get<bool>());
  EXPECT_EQ(undone["heroes"][0]["at"], killed["heroes"][0]["at"]);
  EXPECT_EQ(Board(undone), Board(Play("20", Taps("3,0"))));
}

TEST(UndoReplayTest, ANewTapAfterAnUndoDropsWhatCouldBeRedone) {
  engine::Log::SetStderrEnabled(false);
  const auto report = Play(kLevel, Taps("1,0 2,0"), "undo undo key:Tab redo");
  // The hero switch replaced the steps: redo has nothing to play, the knight stands where he started.
  EXPECT_EQ(Board(report), Board(Play(kLevel, Taps("0,1"))));
}

TEST(UndoReplayTest, UndoOnALevelRestartedAfterADeathReturnsToJustBeforeTheFatalTap) {
  engine::Log::SetStderrEnabled(false);
  const std::string fatal = std::string(BM_FIXTURES_DIR) + "/levels/fatal-step.json";
  // Stepping in front of the guard is fatal; the level restarts, and the undo brings back the step before.
  const auto dead = Play(fatal, Taps("0,1 0,2"));
  ASSERT_EQ(dead["result"], "dead");
  const auto restarted = Play(fatal, Taps("0,1 0,2"), "wait:1 undo", true);
  EXPECT_EQ(Board(restarted), Board(Play(fatal, Taps("0,1"))));
  // Without the undo the restarted level is at its start.
  EXPECT_EQ(Board(Play(fatal, Taps("0,1 0,2"), "wait:1", true)), Board(Play(fatal, {})));
}

TEST(UndoReplayTest, UndoOnALevelRetriedBeforeAnyTapPutsItsStartBack) {
  engine::Log::SetStderrEnabled(false);
  // The retried level's own sound manager leaves at once (the first one stays); the start position held
  // before that must not be left pointing at it.
  const auto retried = Play(kLevel, {}, "key:R key:Right undo", true);
  EXPECT_EQ(Board(retried), Board(Play(kLevel, {})));
  EXPECT_EQ(Board(Play(kLevel, {}, "key:R key:Right", true)), Board(Play(kLevel, Taps("1,0"))));
}

TEST(UndoReplayTest, NothingToUndoAtTheStart) {
  engine::Log::SetStderrEnabled(false);
  EXPECT_EQ(Board(Play(kLevel, {}, "undo redo")), Board(Play(kLevel, {})));
}

}  // namespace
