// Big boards from the board generator: the time to load and build a level scene per board size, the cost
// of a frame at rest and of a frame during turns (the hero stepping on and off the floor switch, which
// slides the mover, while the enemies answer), in times faster than real time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/SolutionPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Types.h"
#include "game/content/SceneBuilder.h"
#include "tools/BoardGenerator.h"
#include "tools/RunDataDirectory.h"
#include "tools/RunGameStatics.h"

namespace {

// A generated square board in the system's temporary directory, under a name of this process (so
// benchmark runs side by side never read one another's half-written board), removed when it goes.
class BoardFile {
 public:
  explicit BoardFile(int side)
      : path_(std::filesystem::temp_directory_path() / ("bracken-marches-bench-board-" + std::to_string(::getpid()) +
                                                        "-" + std::to_string(side) + ".json")) {
    tools::BoardGenerator::Settings settings;
    settings.width = side;
    settings.depth = side;
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << tools::BoardGenerator::Text(settings);
  }
  BoardFile(const BoardFile&) = delete;
  BoardFile& operator=(const BoardFile&) = delete;
  ~BoardFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Reading, checking and building the level scene (its first frame, which starts every object, included).
void BM_BoardLoad(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const int side = static_cast<int>(state.range(0));
  const BoardFile board(side);
  const std::filesystem::path& file = board.path();
  const tools::RunDataDirectory dataDirectory(std::nullopt);
  const tools::RunGameStatics statics(1.0f, false);
  for (auto _ : state) {
    engine::Runtime runtime;  // torn down after the timed part
    const auto start = std::chrono::steady_clock::now();
    game::SceneBuilder builder({file});
    builder.Install(runtime.scenes());
    runtime.scenes().LoadScene(1);
    runtime.Frame(engine::Runtime::kFixedStep);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (runtime.scenes().GetActiveSceneIndex() != 1) {
      state.SkipWithError("the board could not be built");
      return;
    }
  }
  state.counters["waypoints"] = side * side;
}
BENCHMARK(BM_BoardLoad)->UseManualTime()->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// The board of the benchmark's size built as scene 1, or null (the benchmark skipped) when it fails.
std::unique_ptr<bench::SolutionPlayer> BuiltBoard(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  // The player reads the whole level as it is made, so the file can go at once.
  auto player = std::make_unique<bench::SolutionPlayer>(BoardFile(static_cast<int>(state.range(0))).path(), 1);
  if (!player->ok()) {
    state.SkipWithError("the board could not be built");
    return nullptr;
  }
  return player;
}

// A frame of a generated board at rest.
void BM_BoardFrame(benchmark::State& state) {
  const std::unique_ptr<bench::SolutionPlayer> board = BuiltBoard(state);
  if (board == nullptr) {
    return;
  }
  bench::SolutionPlayer& player = *board;
  player.RunFrames(600);
  const std::uint64_t before = bench::AllocationCounter::count();
  for (auto _ : state) {
    player.RunFrames(1);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()) *
                                                         bench::SolutionPlayer::kStep,
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardFrame)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// Frames while a turn is under way: each iteration is two turns, the hero stepping from his corner onto
// the floor switch beside it (the mover slides) and back, with every enemy answering each step (the
// straight walker patrols its column, two columns away from the hero). Only those frames are timed.
void BM_BoardTurnFrame(benchmark::State& state) {
  const std::unique_ptr<bench::SolutionPlayer> board = BuiltBoard(state);
  if (board == nullptr) {
    return;
  }
  bench::SolutionPlayer& player = *board;
  const std::vector<engine::Vector3> cycle{engine::Vector3(0.0f, 0.0f, 1.0f), engine::Vector3(0.0f, 0.0f, 0.0f)};
  player.PlayTaps(cycle);  // the first turns start every sequence and pool that later turns reuse
  bench::SolutionPlayer::Totals totals;
  for (auto _ : state) {
    const bench::SolutionPlayer::Totals run = player.PlayTaps(cycle);
    if (!player.StillPlaying()) {
      state.SkipWithError("the hero no longer plays the board");
      return;
    }
    state.SetIterationTime(run.turnSeconds);
    totals.Add(run);
  }
  const double frames = static_cast<double>(totals.turnFrames);
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = totals.turnSeconds / frames * 1e6;
  state.counters["x_real_time"] = frames * bench::SolutionPlayer::kStep / totals.turnSeconds;
  state.counters["allocs_per_frame"] = static_cast<double>(totals.turnAllocations) / frames;
}
BENCHMARK(BM_BoardTurnFrame)->Arg(16)->Arg(64)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
