// The live hint with the real search behind it: the tap it marks keeps the level solvable with one tap
// fewer, and a position from which the goal cannot be reached is said to be one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"
#include "tools/solver/Solver.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;

nlohmann::ordered_json Play(const std::string& level, const std::vector<engine::Vector2>& taps, const char* tokens) {
  ReplaySettings settings;
  settings.level = level;
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.taps = taps;
  settings.tokens = ReplayRunner::ParseTokens(tokens).value();
  settings.screen = tools::ReplayScreen{1280, 720};
  ReplayRunner runner(settings);
  game::ContentErrors errors;
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  return runner.report();
}

tools::SolveReport Solve(const std::filesystem::path& file, const std::vector<engine::Vector2>& from) {
  tools::SolverSettings settings;
  settings.startTaps = from;
  tools::Solver solver(file, settings);
  tools::SolveReport report;
  game::ContentErrors errors;
  EXPECT_TRUE(solver.Solve(report, errors)) << errors.ToString();
  return report;
}

TEST(HintSolverTest, TheHintedTapLeavesTheShortestWayOneTapShorter) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto levels = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  int checked = 0;
  for (std::size_t i = 0; i < levels->size() && checked < 3; ++i) {
    const std::string index = std::to_string(i + 1);
    // The first tap of the recorded way, then a hint from there.
    const tools::SolveReport start = Solve((*levels)[i], {});
    ASSERT_EQ(start.result, tools::SolveResult::Solved) << index;
    if (start.taps.size() < 3) {
      continue;
    }
    const std::vector<engine::Vector2> played{start.taps.front()};
    const auto report = Play(index, played, "hint");
    if (report["hint"].is_null()) {
      EXPECT_TRUE(report["hintText"].is_null()) << index;  // a tutorial: it offers no hint, and says nothing
      continue;
    }
    const engine::Vector2 hinted(report["hint"][0].get<float>(), report["hint"][1].get<float>());
    std::vector<engine::Vector2> after = played;
    after.push_back(hinted);
    const tools::SolveReport rest = Solve((*levels)[i], after);
    ASSERT_EQ(rest.result, tools::SolveResult::Solved) << index;
    EXPECT_EQ(rest.taps.size() + 2, start.taps.size()) << "level " << index << ": the hint was not a shortest step";
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

TEST(HintSolverTest, NoWayToTheGoalIsSaid) {
  engine::Log::SetStderrEnabled(false);
  // The watched tile's goal stands alone: nothing reaches it.
  const auto report = Play(std::string(BM_FIXTURES_DIR) + "/levels/fatal-step.json", {}, "hint");
  EXPECT_TRUE(report["hint"].is_null());
  EXPECT_EQ(report["hintText"], "No way to the goal from here: undo or retry");
}

}  // namespace
