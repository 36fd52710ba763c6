// What the game exists for: frame cost and heap allocations per frame of campaign levels in steady state,
// and the time to build a level scene.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "game/content/SceneBuilder.h"

namespace {

std::optional<game::Campaign> LoadCampaign() {
  game::ContentErrors errors;
  return game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
}

// The level with the most waypoints stands for "the largest level".
int LargestLevel(const game::Campaign& campaign) {
  int best = 1;
  std::size_t most = 0;
  for (int i = 1; i <= campaign.levelCount(); ++i) {
    game::ContentErrors errors;
    const auto level = game::LevelLoader::Load(campaign.LevelFile(i), errors);
    if (level && level->waypoints.size() > most) {
      most = level->waypoints.size();
      best = i;
    }
  }
  return best;
}

void BM_LevelFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  auto campaign = LoadCampaign();
  if (!campaign) {
    state.SkipWithError("campaign not found");
    return;
  }
  const int level = state.range(0) == 0 ? LargestLevel(*campaign) : static_cast<int>(state.range(0));
  engine::Runtime runtime;
  game::SceneBuilder builder = game::SceneBuilder::FromCampaign(*campaign);
  builder.Install(runtime.scenes());
  runtime.scenes().LoadScene(level);
  runtime.RunFrames(600);  // the intro, first plans and every pulse settle
  const std::uint64_t before = bench::AllocationCounter::count();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    runtime.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCounter::count() - before) / static_cast<double>(frames);
  state.counters["level"] = level;
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1);

void BM_LevelLoad(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  auto campaign = LoadCampaign();
  if (!campaign) {
    state.SkipWithError("campaign not found");
    return;
  }
  const int level = LargestLevel(*campaign);
  engine::Runtime runtime;
  game::SceneBuilder builder = game::SceneBuilder::FromCampaign(*campaign);
  builder.Install(runtime.scenes());
  for (auto _ : state) {
    runtime.scenes().LoadScene(level);
  }
  state.counters["level"] = level;
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
