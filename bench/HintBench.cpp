// The live hint's answer time on one core: the search behind the hint asked at every position along every
// campaign level's shortest way (the solver's own), with the worst case and where it was.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/SolverHintService.h"
#include "tools/solver/Solver.h"

namespace {

void BM_HintAlongShortestWays(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  if (!campaign) {
    state.SkipWithError(errors.ToString().c_str());
    return;
  }
  std::vector<std::filesystem::path> files;
  for (int i = 1; i <= campaign->levelCount(); ++i) {
    files.push_back(campaign->LevelFile(i));
  }
  tools::SolverHintService service(files);
  const std::atomic<bool> cancel{false};
  double worst = 0.0;
  double total = 0.0;
  int hints = 0;
  int worstLevel = 0;
  int worstTap = 0;
  for (auto _ : state) {
    for (int level = 1; level <= static_cast<int>(files.size()); ++level) {
      tools::SolverSettings settings;
      settings.verify = false;
      tools::Solver solver(files[static_cast<std::size_t>(level - 1)], settings);
      tools::SolveReport way;
      if (!solver.Solve(way, errors) || way.result != tools::SolveResult::Solved) {
        state.SkipWithError(("level " + std::to_string(level) + " has no shortest way").c_str());
        return;
      }
      game::HintService::Question question;
      question.scene = level;
      for (std::size_t k = 0; k < way.taps.size(); ++k) {
        const auto started = std::chrono::steady_clock::now();
        const game::HintService::Answer answer = service.Solve(question, cancel);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        benchmark::DoNotOptimize(answer);
        total += ms;
        ++hints;
        if (ms > worst) {
          worst = ms;
          worstLevel = level;
          worstTap = static_cast<int>(k);
        }
        question.taps.emplace_back(way.taps[k].x, 0.0f, way.taps[k].y);
      }
    }
  }
  state.counters["hints"] = hints;
  state.counters["mean_ms"] = hints > 0 ? total / hints : 0.0;
  state.counters["worst_ms"] = worst;
  state.counters["worst_level"] = worstLevel;
  state.counters["worst_after_taps"] = worstTap;
}
BENCHMARK(BM_HintAlongShortestWays)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
