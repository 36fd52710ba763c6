// The live hint on one core: the time from a request to its answer at every position along every campaign
// level's shortest way once the level's position graph is ready (and, for comparison, by the fresh search
// that answers where the graph cannot), and the time to build each level's graph.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/CampaignLevels.h"
#include "engine/core/Log.h"
#include "tools/SolverHintService.h"
#include "tools/solver/PositionGraph.h"
#include "tools/solver/Solver.h"
#include "tools/solver/SolverWorld.h"

namespace {

std::vector<std::filesystem::path> CampaignFiles() {
  std::vector<std::filesystem::path> files;
  if (const auto campaign = bench::CampaignLevels::Load()) {
    for (int i = 1; i <= campaign->levelCount(); ++i) {
      files.push_back(campaign->LevelFile(i));
    }
  }
  return files;
}

double MillisecondsSince(std::chrono::steady_clock::time_point started) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// The worst and mean of the answers timed, and where the worst was.
struct Timings {
  double worst = 0.0;
  double total = 0.0;
  int count = 0;
  int worstLevel = 0;
  int worstTap = 0;

  void Add(double ms, int level, int tap) {
    total += ms;
    ++count;
    if (ms > worst) {
      worst = ms;
      worstLevel = level;
      worstTap = tap;
    }
  }
  void Report(benchmark::State& state) const {
    state.counters["hints"] = count;
    state.counters["mean_ms"] = count > 0 ? total / count : 0.0;
    state.counters["worst_ms"] = worst;
    state.counters["worst_level"] = worstLevel;
    state.counters["worst_after_taps"] = worstTap;
  }
};

// Asks the hint at every position along every campaign level's shortest way. With `fromGraph`, each level's
// graph is built first (not timed) and a request is timed as the game makes it: the board's fingerprint is
// taken and looked up, and a position the graph cannot answer for goes to the search (timed too, and
// counted as a fallback). Without it, every request is today's fresh search.
void HintsAlongShortestWays(benchmark::State& state, bool fromGraph) {
  engine::Log::SetStderrEnabled(false);
  const std::vector<std::filesystem::path> files = CampaignFiles();
  if (files.empty()) {
    state.SkipWithError("the campaign could not be read");
    return;
  }
  const std::atomic<bool> cancel{false};
  Timings timings;
  int fallbacks = 0;
  for (auto _ : state) {
    for (int level = 1; level <= static_cast<int>(files.size()); ++level) {
      const std::filesystem::path& file = files[static_cast<std::size_t>(level - 1)];
      tools::SolverSettings settings;
      settings.verify = false;
      tools::Solver solver(file, settings);
      tools::SolveReport way;
      game::ContentErrors errors;
      if (!solver.Solve(way, errors) || way.result != tools::SolveResult::Solved) {
        state.SkipWithError(("level " + std::to_string(level) + " has no shortest way").c_str());
        return;
      }
      tools::SolverHintService service(files);
      tools::SolverWorld world(file, tools::kSearchPace);
      if (fromGraph) {
        service.Prepare(level, cancel);
        if (!world.Open(errors) || world.Restart() != tools::TapOutcome::Ready) {
          state.SkipWithError(("level " + std::to_string(level) + " cannot be played").c_str());
          return;
        }
      }
      game::HintService::Question question;
      question.scene = level;
      for (std::size_t k = 0; k < way.taps.size(); ++k) {
        const auto started = std::chrono::steady_clock::now();
        game::HintService::Answer answer;
        if (fromGraph) {
          question.fingerprint = world.Fingerprint();
        }
        if (!fromGraph || !service.Lookup(question, answer)) {
          fallbacks += fromGraph ? 1 : 0;
          answer = service.Solve(question, cancel);
        }
        timings.Add(MillisecondsSince(started), level, static_cast<int>(k));
        benchmark::DoNotOptimize(answer);
        question.taps.emplace_back(way.taps[k].x, 0.0f, way.taps[k].y);
        if (fromGraph) {
          world.Tap(way.taps[k]);
        }
      }
    }
  }
  timings.Report(state);
  if (fromGraph) {
    state.counters["fallbacks"] = fallbacks;
  }
}

void BM_HintAlongShortestWays(benchmark::State& state) { HintsAlongShortestWays(state, true); }
BENCHMARK(BM_HintAlongShortestWays)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HintSearchAlongShortestWays(benchmark::State& state) { HintsAlongShortestWays(state, false); }
BENCHMARK(BM_HintSearchAlongShortestWays)->Unit(benchmark::kMillisecond)->Iterations(1);

// Building campaign level N's graph on one thread, as the hint's thread does when the level starts.
void BM_PositionGraphBuild(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const std::vector<std::filesystem::path> files = CampaignFiles();
  const auto level = static_cast<std::size_t>(state.range(0));
  if (level < 1 || level > files.size()) {
    state.SkipWithError("no such campaign level");
    return;
  }
  std::size_t positions = 0;
  std::size_t bytes = 0;
  std::int64_t taps = 0;
  for (auto _ : state) {
    tools::PositionGraph graph(files[level - 1]);
    game::ContentErrors errors;
    if (!graph.Build(errors) || !graph.done()) {
      state.SkipWithError(("level " + std::to_string(level) + ": " + graph.problem()).c_str());
      return;
    }
    positions = graph.size();
    bytes = graph.bytes();
    taps = graph.tapsPlayed();
  }
  state.counters["positions"] = static_cast<double>(positions);
  state.counters["graph_kb"] = static_cast<double>(bytes) / 1024.0;
  state.counters["taps_played"] = static_cast<double>(taps);
}
const int kCampaignLevels = static_cast<int>(CampaignFiles().size());
BENCHMARK(BM_PositionGraphBuild)->DenseRange(1, kCampaignLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
