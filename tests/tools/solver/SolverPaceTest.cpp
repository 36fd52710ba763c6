// The solver's fast pace finds exactly the positions the game's own pace finds, on every campaign level, and
// positions put back from snapshots in the world of the rules alone are those that reloading and replaying the
// whole game reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "tests/tools/CampaignSweep.h"
#include "tools/solver/Solver.h"

namespace {

// The game's own pace plays every frame of every search, which under the sanitizers takes ten minutes for the
// whole campaign: there the first levels and the fixtures are compared, and the ci build compares them all.
#ifdef BM_CAMPAIGN_SWEEP_UNDER_SANITIZER
constexpr std::size_t kCampaignLevelsCompared = 12;
#else
constexpr std::size_t kCampaignLevelsCompared = tests::kCampaignLevelsSwept;
#endif

tools::SolveReport Search(const std::filesystem::path& level, tools::SolverPace pace, bool snapshots = true,
                          tools::WorldBuild build = tools::WorldBuild::RulesOnly) {
  tools::SolverSettings settings;
  settings.pace = pace;
  settings.snapshots = snapshots;
  settings.build = build;
  settings.verify = false;
  settings.keepPositions = true;
  tools::Solver solver(level, settings);
  tools::SolveReport report;
  game::ContentErrors errors;
  EXPECT_TRUE(solver.Solve(report, errors)) << errors.ToString();
  return report;
}

TEST(SolverPaceTest, EveryPositionOfTheSearchIsTheSameAtTheGamesOwnPace) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  auto levels = tests::SweptCampaign(errors, kCampaignLevelsCompared);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  for (const char* fixture : {"chaser.json", "column.json", "dead-end.json", "hero-switch.json"}) {
    levels->push_back(std::string(BM_FIXTURES_DIR) + "/levels/solver/" + fixture);
  }
  for (const auto& level : *levels) {
    SCOPED_TRACE(level.string());
    const tools::SolveReport fast = Search(level, tools::kSearchPace);
    const tools::SolveReport own = Search(level, tools::SolverPace{1.0 / 60.0, 1.0f});
    EXPECT_EQ(fast.result, own.result);
    EXPECT_EQ(fast.taps, own.taps);
    // A tap that the game leaves waiting for good (a straight walk whose first step is onto the other
    // hero selects him and keeps the walk queued) waits at the game's own pace as well; the fast pace
    // adds no wait of its own.
    EXPECT_EQ(fast.stuck, own.stuck);
    EXPECT_EQ(fast.positions, own.positions);
    EXPECT_EQ(fast.tapsPlayed, own.tapsPlayed);
    // Every tap and every load plays a frame at any pace (a tap that changes nothing plays that one alone);
    // past those, the fast pace plays a fifth of the game's frames or fewer.
    const std::int64_t firstFrames = own.tapsPlayed + own.loads;
    EXPECT_LT((fast.frames - firstFrames) * 5, own.frames - firstFrames);
  }
  engine::Log::SetStderrEnabled(true);
}

// The reference search reloads and replays the whole game for every position, some 250 positions a second:
// it runs on the levels that teach (and the fixtures), whose searches meet every rule; that each position of
// every campaign search, the later levels' too, is the replayed one is the snapshot test's sweep.
TEST(SolverPaceTest, TheSearchOnSnapshotsFindsThePositionsReplayingFinds) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  auto levels = tests::SweptCampaign(errors, std::min(kCampaignLevelsCompared, tests::kTeachingLevels));
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  for (const char* fixture : {"chaser.json", "column.json", "dead-end.json", "hero-switch.json"}) {
    levels->push_back(std::string(BM_FIXTURES_DIR) + "/levels/solver/" + fixture);
  }
  for (const auto& level : *levels) {
    SCOPED_TRACE(level.string());
    const tools::SolveReport held = Search(level, tools::kSearchPace, true);
    // The reference: the whole game, loaded again and replayed for every position.
    const tools::SolveReport replayed = Search(level, tools::kSearchPace, false, tools::WorldBuild::FullGame);
    EXPECT_EQ(held.result, replayed.result);
    EXPECT_EQ(held.taps, replayed.taps);
    EXPECT_EQ(held.positions, replayed.positions);
    EXPECT_EQ(held.loads, 1);  // the level is loaded once, for the start
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
