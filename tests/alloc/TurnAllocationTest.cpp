// Steady play allocates nothing: once a level has been played on a thread (its recycled sequence frames
// and stored names are warm), a fresh load of it played tap by tap makes no heap allocation from the first
// tap to the cleared board at rest. Counted with the benchmarks' counter, which replaces operator new.
#include <gtest/gtest.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/SolutionPlayer.h"
#include "engine/core/Log.h"
#include "game/content/Campaign.h"

namespace {

TEST(TurnAllocationTest, TheCounterSeesAllocationsOfThisProgram) {
  const std::uint64_t before = bench::AllocationCounter::countOnThisThread();
  auto value = std::make_unique<int>(7);
  EXPECT_EQ(bench::AllocationCounter::countOnThisThread() - before, 1u);
  EXPECT_EQ(*value, 7);
}

TEST(TurnAllocationTest, NoFrameOfACampaignSolutionAllocatesOnceTheLevelHasBeenPlayed) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(campaign.has_value());
  ASSERT_GT(campaign->levelCount(), 0);
  for (int level = 1; level <= campaign->levelCount(); ++level) {
    SCOPED_TRACE(testing::Message() << "campaign level " << level);
    {
      bench::SolutionPlayer warmUp(campaign->LevelFile(level), level);
      ASSERT_TRUE(warmUp.ok());
      ASSERT_TRUE(warmUp.Play().cleared);
    }
    bench::SolutionPlayer player(campaign->LevelFile(level), level);
    ASSERT_TRUE(player.ok());
    const bench::SolutionPlayer::Totals run = player.Play();
    ASSERT_TRUE(run.cleared);
    ASSERT_GT(run.turnFrames, 0u);
    // Break in bench::AllocationCounter::Caught under a debugger to see where a frame allocates.
    EXPECT_EQ(run.allocations, 0u) << "over " << run.frames - run.startFrames << " frames from the first tap on";
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
