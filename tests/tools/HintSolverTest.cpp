// The live hint with the real search behind it: at every position along every campaign level's shortest
// way the tap it marks leaves that way one tap shorter, and a position from which the goal cannot be reached is said to be one.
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

TEST(HintSolverTest, EveryHintAlongEveryShortestWayLeavesItOneTapShorter) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto levels = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  int hinted = 0;
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const std::string index = std::to_string(i + 1);
    const tools::SolveReport start = Solve((*levels)[i], {});
    ASSERT_EQ(start.result, tools::SolveResult::Solved) << index;
    const std::vector<engine::Vector2>& way = start.taps;
    for (std::size_t k = 0; k < way.size(); ++k) {
      const std::vector<engine::Vector2> played(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(k));
      const auto report = Play(index, played, "hint");
      if (report["hint"].is_null()) {
        // A tutorial offers no hint and says nothing; anywhere else the goal is still in reach.
        EXPECT_TRUE(report["hintText"].is_null()) << "level " << index << " after " << k << " taps";
        break;
      }
      ++hinted;
      const engine::Vector2 tap(report["hint"][0].get<float>(), report["hint"][1].get<float>());
      if (tap == way[k]) {
        continue;  // the way itself goes on so, and it is a shortest one
      }
      std::vector<engine::Vector2> after = played;
      after.push_back(tap);
      const tools::SolveReport rest = Solve((*levels)[i], after);
      const std::size_t left = way.size() - k - 1;
      if (left == 0) {
        EXPECT_EQ(rest.result, tools::SolveResult::ClearedAlready) << "level " << index << " after " << k << " taps";
        continue;
      }
      ASSERT_EQ(rest.result, tools::SolveResult::Solved) << "level " << index << " after " << k << " taps";
      EXPECT_EQ(rest.taps.size(), left) << "level " << index << " after " << k << " taps: not a shortest step";
    }
  }
  EXPECT_GT(hinted, 0);
}

TEST(HintSolverTest, NoWayToTheGoalIsSaid) {
  engine::Log::SetStderrEnabled(false);
  // The watched tile's goal stands alone: nothing reaches it.
  const auto report = Play(std::string(BM_FIXTURES_DIR) + "/levels/fatal-step.json", {}, "hint");
  EXPECT_TRUE(report["hint"].is_null());
  EXPECT_EQ(report["hintText"], "No way to the goal from here: undo or retry");
}

}  // namespace
