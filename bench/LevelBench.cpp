// What the game exists for: frame cost and heap allocations per frame of campaign levels in steady state,
// and the time to build a level scene.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/AllocationCounter.h"
#include "bench/CampaignLevels.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/content/Campaign.h"
#include "game/content/SceneBuilder.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  auto campaign = bench::CampaignLevels::Load();
  if (!campaign) {
    state.SkipWithError("campaign not found");
    return;
  }
  const int level = state.range(0) == 0 ? bench::CampaignLevels::Largest(*campaign) : static_cast<int>(state.range(0));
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
  auto campaign = bench::CampaignLevels::Load();
  if (!campaign) {
    state.SkipWithError("campaign not found");
    return;
  }
  const int level = bench::CampaignLevels::Largest(*campaign);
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
