// The solver's speed: states per second on each campaign level, the time to prove the whole campaign on one
// core and on all of them, how the search grows with board size and enemy count on generated boards, and
// the two ways of putting positions back (snapshots, or reloading and replaying) side by side.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/BoardGenerator.h"
#include "tools/solver/LevelProver.h"
#include "tools/solver/Solver.h"

namespace {

std::vector<tools::LevelToProve> Campaign() {
  game::ContentErrors errors;
  std::vector<tools::LevelToProve> levels;
  if (auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors)) {
    for (int i = 1; i <= campaign->levelCount(); ++i) {
      levels.push_back(tools::LevelToProve{campaign->LevelFile(i), i});
    }
  }
  return levels;
}

// Solves `level` once into `report`; a level that cannot be searched ends the benchmark with its errors.
bool SolveOnce(benchmark::State& state, const std::filesystem::path& level, const tools::SolverSettings& settings,
               tools::SolveReport& report) {
  tools::Solver solver(level, settings);
  game::ContentErrors errors;
  if (!solver.Solve(report, errors)) {
    state.SkipWithError(errors.ToString().c_str());
    return false;
  }
  return true;
}

// One search on one world, with its states per second.
void Search(benchmark::State& state, const std::filesystem::path& level, tools::SolverSettings settings) {
  settings.verify = false;
  settings.threads = 1;
  std::int64_t states = 0;
  std::int64_t loads = 0;
  std::int64_t taps = 0;
  std::int64_t frames = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    tools::SolveReport report;
    if (!SolveOnce(state, level, settings, report)) {
      return;
    }
    states += report.states;
    loads += report.loads;
    taps += report.tapsPlayed;
    frames += report.frames;
    seconds += report.seconds;
    state.counters["length"] = static_cast<double>(report.taps.size());
    state.counters["states"] = static_cast<double>(report.states);
  }
  state.counters["states_per_s"] = seconds > 0.0 ? static_cast<double>(states) / seconds : 0.0;
  state.counters["loads_per_state"] = states > 0 ? static_cast<double>(loads) / static_cast<double>(states) : 0.0;
  state.counters["taps_per_s"] = seconds > 0.0 ? static_cast<double>(taps) / seconds : 0.0;
  state.counters["frames_per_tap"] = taps > 0 ? static_cast<double>(frames) / static_cast<double>(taps) : 0.0;
}

void BM_SolveCampaignLevel(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const auto levels = Campaign();
  const auto index = static_cast<std::size_t>(state.range(0));
  if (index < 1 || index > levels.size()) {
    state.SkipWithError("no such campaign level");
    return;
  }
  Search(state, levels[index - 1].file, tools::SolverSettings{});
}
BENCHMARK(BM_SolveCampaignLevel)->DenseRange(1, 30)->Unit(benchmark::kMillisecond);

// The whole campaign as `check` proves it: levels spread over 1 world, or over one world per core (0).
void BM_ProveCampaign(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const auto levels = Campaign();
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const auto proofs = tools::LevelProver::ProveAll(levels, threads, 60);
    for (const auto& proof : proofs) {
      if (!proof.proven()) {
        state.SkipWithError(("level not proven: " + proof.level.file.string()).c_str());
        return;
      }
    }
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["threads"] = tools::Solver::ThreadsFor(threads);
}
BENCHMARK(BM_ProveCampaign)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A generated board of size × size tiles with this many enemies, written for one benchmark.
std::filesystem::path GeneratedBoard(int size, int enemies, bool mechanics) {
  tools::BoardGenerator::Settings board;
  board.width = size;
  board.depth = size;
  board.enemies = enemies;
  board.mechanics = mechanics;
  const auto file = std::filesystem::temp_directory_path() /
                    ("bm-solver-" + std::to_string(size) + "-" + std::to_string(enemies) + "-" +
                     std::to_string(::getpid()) + ".json");
  std::ofstream(file) << tools::BoardGenerator::Text(board);
  return file;
}

// Every position within three taps of a generated board's start: size × size tiles, with this many enemies.
void BM_SearchGeneratedBoard(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const auto file = GeneratedBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  tools::SolverSettings settings;
  settings.maxTaps = 3;
  settings.stopAtAnswer = false;
  Search(state, file, settings);
  std::filesystem::remove(file);
}
BENCHMARK(BM_SearchGeneratedBoard)
    ->ArgsProduct({{3, 4, 6, 8}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One search on one world, by the way positions are put back (second argument): 0 the old path, the whole
// game reloaded and its way replayed; 1 the whole game put back from snapshots; 2 the solver's own, a world
// of the rules alone put back from snapshots. On campaign level 29 to its answer (first argument 0), or
// every position within two taps of a generated 16×16 board with four enemies and every mechanic (1).
void BM_RestorePath(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  tools::SolverSettings settings;
  settings.snapshots = state.range(1) != 0;
  settings.build = state.range(1) == 2 ? tools::WorldBuild::RulesOnly : tools::WorldBuild::FullGame;
  std::filesystem::path file;
  if (state.range(0) == 0) {
    const auto levels = Campaign();
    if (levels.size() < 29) {
      state.SkipWithError("the campaign has no level 29");
      return;
    }
    file = levels[28].file;
  } else {
    file = GeneratedBoard(16, 4, true);
    settings.maxTaps = 2;
    settings.stopAtAnswer = false;
  }
  Search(state, file, settings);
  if (state.range(0) != 0) {
    std::filesystem::remove(file);
  }
}
BENCHMARK(BM_RestorePath)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->Iterations(1);

// Positions per second on one world, the old way (second argument 0: the whole game, reloaded and replayed
// for every position) and the solver's (2: the rules alone, put back from snapshots): over the whole
// campaign, each level searched to its answer (first argument 0), or every position within two taps of a
// generated S×S board with four enemies and every mechanic (first argument S).
void BM_SearchRate(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  tools::SolverSettings settings;
  settings.verify = false;
  settings.threads = 1;
  settings.snapshots = state.range(1) != 0;
  settings.build = state.range(1) == 2 ? tools::WorldBuild::RulesOnly : tools::WorldBuild::FullGame;
  std::vector<std::filesystem::path> files;
  const int size = static_cast<int>(state.range(0));
  if (size == 0) {
    for (const auto& level : Campaign()) {
      files.push_back(level.file);
    }
  } else {
    files.push_back(GeneratedBoard(size, 4, true));
    settings.maxTaps = 2;
    settings.stopAtAnswer = false;
  }
  std::int64_t states = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    for (const auto& file : files) {
      tools::SolveReport report;
      if (!SolveOnce(state, file, settings, report)) {
        return;
      }
      states += report.states;
      seconds += report.seconds;
    }
  }
  state.counters["states"] = static_cast<double>(states);
  state.counters["states_per_s"] = seconds > 0.0 ? static_cast<double>(states) / seconds : 0.0;
  if (size != 0) {
    std::filesystem::remove(files.front());
  }
}
BENCHMARK(BM_SearchRate)->ArgsProduct({{0, 8, 16, 32}, {0, 2}})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
