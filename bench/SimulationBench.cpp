// Headless play: each campaign level's recorded solution replayed frame by frame, as the replay command
// plays it. Reports how many times faster than real time the simulation runs (frames of 1/60 s per second
// of wall time), the cost of a frame while a turn is under way (walks, enemy phases, slides, throws) and
// the heap allocations per frame in steady play.
//
// What the allocation counters count: before the timed runs the level is played once untimed on the
// benchmark's thread, which warms the thread's pools (recycled sequence frames, stored names). Each timed
// run then loads the level afresh (loading may allocate) and counts:
// - start_allocs: allocations per run in the frames before the first tap (the level's first frame runs the
//   start steps that finish its setup);
// - allocs_per_frame: allocations per frame from the first tap to the cleared board at rest (all frames,
//   or for BM_TurnFrame the turn frames), which steady play keeps at 0.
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
  {
    bench::SolutionPlayer warmUp(campaign->LevelFile(level), level);
    if (warmUp.ok()) {
      warmUp.Play();
    }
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
  const double runs = static_cast<double>(state.iterations());
  const double frames = static_cast<double>(turnsOnly ? totals.turnFrames : totals.frames);
  const double seconds = turnsOnly ? totals.turnSeconds : totals.seconds;
  state.counters["frames"] = frames / runs;
  state.counters["us_per_frame"] = seconds / frames * 1e6;
  state.counters["x_real_time"] = frames * bench::SolutionPlayer::kStep / seconds;
  const double countedFrames =
      static_cast<double>(turnsOnly ? totals.turnFrames : totals.frames - totals.startFrames);
  state.counters["allocs_per_frame"] =
      static_cast<double>(turnsOnly ? totals.turnAllocations : totals.allocations) / countedFrames;
  state.counters["start_allocs"] = static_cast<double>(totals.startAllocations) / runs;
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
