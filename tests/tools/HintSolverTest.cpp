// The live hint with the real search behind it: at every position along every campaign level's shortest
// way the tap it marks leaves that way one tap shorter, and a position from which the goal cannot be reached is said to be one.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "game/hints/HintManager.h"
#include "tests/tools/CampaignSweep.h"
#include "tools/ReplayRunner.h"
#include "tools/SolverHintService.h"
#include "tools/solver/PositionGraph.h"
#include "tools/solver/Solver.h"
#include "tools/solver/SolverWorld.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;

// `byLookup`, when given, says whether the last hint was answered from the level's graph (the live board's
// fingerprint found there) rather than by a search.
nlohmann::ordered_json Play(const std::string& level, const std::vector<engine::Vector2>& taps, const char* tokens,
                            bool* byLookup = nullptr) {
  ReplaySettings settings;
  settings.level = level;
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.taps = taps;
  settings.tokens = ReplayRunner::ParseTokens(tokens).value();
  settings.screen = tools::ReplayScreen{1280, 720};
  settings.atRest = [byLookup](engine::Runtime&) {
    if (byLookup != nullptr) {
      *byLookup = game::HintManager::Instance != nullptr && game::HintManager::Instance->answeredByLookup();
    }
  };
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

// The hint comes from the level's position graph: the live game's board fingerprint (speed 1, 1/60 s) is
// found in the graph built at the search's pace at every step, and the graph's answer is a shortest step.
TEST(HintSolverTest, EveryHintAlongEveryShortestWayLeavesItOneTapShorter) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto levels = tests::SweptCampaign(errors);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  int hinted = 0;
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const std::string index = std::to_string(i + 1);
    const tools::SolveReport start = Solve((*levels)[i], {});
    ASSERT_EQ(start.result, tools::SolveResult::Solved) << index;
    const std::vector<engine::Vector2>& way = start.taps;
    for (std::size_t k = 0; k < way.size(); ++k) {
      const std::vector<engine::Vector2> played(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(k));
      bool byLookup = false;
      const auto report = Play(index, played, "hint", &byLookup);
      if (report["hint"].is_null()) {
        // A tutorial offers no hint and says nothing; anywhere else the goal is still in reach.
        EXPECT_TRUE(report["hintText"].is_null()) << "level " << index << " after " << k << " taps";
        break;
      }
      ++hinted;
      EXPECT_TRUE(byLookup) << "level " << index << " after " << k << " taps: the live position is not in the graph";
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
  // The watched tile's goal stands alone: nothing reaches it. The graph proves it, as the search did.
  bool byLookup = false;
  const auto report = Play(std::string(BM_FIXTURES_DIR) + "/levels/fatal-step.json", {}, "hint", &byLookup);
  EXPECT_TRUE(report["hint"].is_null());
  EXPECT_EQ(report["hintText"], "No way to the goal from here: undo or retry");
  EXPECT_TRUE(byLookup);
}

// With a graph held short by its tap limit, the positions it cannot answer for go to the search. The weak
// island (see PositionGraphTest) with a limit of one tap: the start's answer is proven, the weak tile is
// found but never tried, the start facing Down lies beyond the graph, and the island's missing way proves
// nothing while positions wait at the limit.
TEST(HintSolverTest, PositionsTheGraphCannotAnswerForGoToTheSearch) {
  engine::Log::SetStderrEnabled(false);
  const std::filesystem::path level = std::string(BM_FIXTURES_DIR) + "/levels/solver/weak-island.json";
  tools::PositionGraphLimits limits;
  limits.maxTaps = 1;
  tools::SolverHintService service({level}, limits);
  const std::atomic<bool> cancel{false};
  service.Prepare(1, cancel);
  ASSERT_NE(service.graph(1), nullptr);

  using Outcome = game::HintService::Outcome;
  struct Case {
    const char* taps;
    bool byLookup;
    Outcome outcome;
    engine::Vector3 tap;
  };
  const Case cases[] = {
      {"", true, Outcome::Tap, {1.0f, 0.0f, 0.0f}},
      {"0,1", false, Outcome::Tap, {0.0f, 0.0f, 0.0f}},
      {"0,1 0,0", false, Outcome::Tap, {1.0f, 0.0f, 0.0f}},
      {"0,2", false, Outcome::NoWay, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("after '") + c.taps + "'");
    game::HintService::Question question;
    question.scene = 1;
    const std::vector<engine::Vector2> taps = ReplayRunner::ParseTaps(c.taps).value();
    for (const engine::Vector2& tap : taps) {
      question.taps.emplace_back(tap.x, 0.0f, tap.y);
    }
    tools::SolverWorld world(level, tools::kSearchPace);
    game::ContentErrors errors;
    ASSERT_TRUE(world.Open(errors)) << errors.ToString();
    ASSERT_EQ(world.Restart(taps), tools::TapOutcome::Ready);
    question.fingerprint = world.Fingerprint();
    game::HintService::Answer answer;
    const bool byLookup = service.Lookup(question, answer);
    EXPECT_EQ(byLookup, c.byLookup);
    if (!byLookup) {
      answer = service.Solve(question, cancel);
    }
    EXPECT_EQ(answer.outcome, c.outcome);
    if (c.outcome == Outcome::Tap) {
      EXPECT_EQ(answer.tap, c.tap);
    }
  }
}

}  // namespace
