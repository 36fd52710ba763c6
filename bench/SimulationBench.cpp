// Headless play: each campaign level's recorded solution replayed frame by frame, as the replay command
// plays it. Reports how many times faster than real time the simulation runs (frames of 1/60 s per second
// of wall time), the cost of a frame while a turn is under way (walks, enemy phases, slides, throws) and
// the heap allocations per frame during turns.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/SolutionPlayer.h"
#include "engine/core/Log.h"
#include "game/content/Campaign.h"

namespace {

// Plays the solution of campaign level `level` state.iterations() times; only frames are timed.
void PlayCampaignSolution(benchmark::State& state, bool turnsOnly) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  const int level = static_cast<int>(state.range(0));
  if (!campaign || level > campaign->levelCount()) {
    state.SkipWithError("no such campaign level");
    return;
  }
  bench::SolutionPlayer::Totals totals;
  for (auto _ : state) {
    bench::SolutionPlayer player(campaign->LevelFile(level), level);
    if (!player.ok()) {
      state.SkipWithError("the level could not be built");
      return;
    }
    const bench::SolutionPlayer::Totals run = player.Play();
    if (!run.cleared) {
      state.SkipWithError("the recorded solution did not clear the level");
      return;
    }
    state.SetIterationTime(turnsOnly ? run.turnSeconds : run.seconds);
    totals.Add(run);
  }
  const double frames = static_cast<double>(turnsOnly ? totals.turnFrames : totals.frames);
  const double seconds = turnsOnly ? totals.turnSeconds : totals.seconds;
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = seconds / frames * 1e6;
  state.counters["x_real_time"] = frames * bench::SolutionPlayer::kStep / seconds;
  state.counters["allocs_per_frame"] =
      static_cast<double>(turnsOnly ? totals.turnAllocations : totals.allocations) / frames;
}

// The whole solution, from the first frame after loading to the cleared board at rest.
void BM_SolutionReplay(benchmark::State& state) { PlayCampaignSolution(state, false); }
// Only the frames during which something moves: the turns themselves.
void BM_TurnFrame(benchmark::State& state) { PlayCampaignSolution(state, true); }

void CampaignLevels(benchmark::internal::Benchmark* b) {
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  for (int i = 1; campaign && i <= campaign->levelCount(); ++i) {
    b->Arg(i);
  }
}

BENCHMARK(BM_SolutionReplay)->Apply(CampaignLevels)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnFrame)->Apply(CampaignLevels)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
