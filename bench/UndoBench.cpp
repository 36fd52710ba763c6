// How long taking a move back takes: the level rebuilt and its taps replayed in one go (the old way, and
// still the way for positions not held), against the position put back in place from memory; and how
// much memory a held position takes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Snapshot.h"
#include "game/camera/InputManager.h"
#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/LevelRewind.h"
#include "game/hints/UndoManager.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/turns/GameManager.h"
#include "tools/BoardGenerator.h"
#include "tools/RunDataDirectory.h"
#include "tools/RunGameStatics.h"

namespace {

namespace fs = std::filesystem;

// A level played tap by tap as the game's loop plays it, the positions held between frames.
class UndoWorld {
 public:
  explicit UndoWorld(const fs::path& level) : dataDirectory_(std::nullopt), statics_(1.0f, false) {
    engine::Log::SetStderrEnabled(false);
    game::PlayerDataSaveLoad::ResetInstanceForTests();
    game::UndoManager::Forget();
    runtime_ = std::make_unique<engine::Runtime>();
    builder_ = std::make_unique<game::SceneBuilder>(std::vector<fs::path>{level});
    builder_->Install(runtime_->scenes());
    runtime_->scenes().LoadScene(1);
    RunUntilReady();
  }
  ~UndoWorld() {
    runtime_.reset();
    game::UndoManager::Forget();
  }
  UndoWorld(const UndoWorld&) = delete;
  UndoWorld& operator=(const UndoWorld&) = delete;

  bool Playing() const {
    const game::GameManager* game = game::GameManager::Instance;
    return game != nullptr && !game->levelCleared && !game->IsPlayerDead();
  }
  void RunUntilReady() {
    for (int i = 0; i < 60 * 60; ++i) {
      runtime_->Frame();
      game::UndoManager::BetweenFrames();
      if (game::GameManager::Instance != nullptr && game::GameManager::Instance->IsReadyForInput()) {
        return;
      }
    }
  }
  void Play(const std::vector<engine::Vector3>& taps) {
    for (const engine::Vector3& tap : taps) {
      if (!Playing()) {
        return;
      }
      game::InputManager::SendTap(tap);
      RunUntilReady();
    }
  }
  engine::Runtime& runtime() { return *runtime_; }

 private:
  tools::RunDataDirectory dataDirectory_;
  tools::RunGameStatics statics_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::SceneBuilder> builder_;
};

// Undo after `taps`, by rebuilding and replaying (replay) or by the held position (in place); the redo
// that brings the board back for the next round is not timed.
void UndoAfter(benchmark::State& state, const fs::path& level, const std::vector<engine::Vector3>& taps, bool replay) {
  UndoWorld world(level);
  world.Play(taps);
  game::UndoManager* undo = game::UndoManager::Instance;
  if (undo == nullptr || !undo->CanUndo()) {
    state.SkipWithError("nothing to undo");
    return;
  }
  game::UndoManager::restoreByReplay = replay;
  const std::uint64_t inPlaceBefore = game::UndoManager::InPlaceRestores();
  for (auto _ : state) {
    game::UndoManager::Instance->Undo();
    state.PauseTiming();
    game::UndoManager::restoreByReplay = false;
    if (!game::UndoManager::Instance->Redo()) {
      state.SkipWithError("the redo did not come back");
    }
    world.RunUntilReady();
    game::UndoManager::restoreByReplay = replay;
    state.ResumeTiming();
  }
  game::UndoManager::restoreByReplay = false;
  state.counters["taps"] = static_cast<double>(taps.size());
  // Restores in place per round (the untimed redo is one of them).
  state.counters["in_place"] = static_cast<double>(game::UndoManager::InPlaceRestores() - inPlaceBefore) /
                               static_cast<double>(state.iterations());
  state.SetLabel(replay ? "replay" : "in place");
}

fs::path FortyTapsBoard() {
  nlohmann::ordered_json level = tools::BoardGenerator::Generate({16, 16, 0, false});
  nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
  for (int i = 0; i < 4; ++i) {
    enemies.push_back({{"class", i % 2 == 0 ? "Thief" : "Wizard"},
                       {"at", tools::BoardGenerator::Id(3 * i + 1, 12 + i % 4)},
                       {"facing", "Right"},
                       {"behavior", "StraightLine"}});
  }
  level["enemies"] = std::move(enemies);
  const fs::path file = fs::temp_directory_path() / "bm_undo_board.json";
  std::ofstream(file) << level.dump();
  return file;
}

std::vector<engine::Vector3> FortyTaps() {
  std::vector<engine::Vector3> taps;
  for (int i = 1; i <= 40; ++i) {
    const int x = i <= 15 ? i : (i <= 30 ? 30 - i : i - 30);
    taps.emplace_back(static_cast<float>(x), 0.0f, 0.0f);
  }
  return taps;
}

// Forty steps on a 16 x 16 board whose four enemies pace the far rows: along the near row and back.
// /0 rebuilds and replays, /1 puts the position back in place.
void BM_UndoFortyTaps(benchmark::State& state) {
  const fs::path file = FortyTapsBoard();
  UndoAfter(state, file, FortyTaps(), state.range(0) == 0);
  fs::remove(file);
}
BENCHMARK(BM_UndoFortyTaps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::optional<game::Campaign> LoadCampaign() {
  game::ContentErrors errors;
  return game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
}

// Each campaign level's recorded solution without its last tap: an undo on the step before the goal.
// /N/0 rebuilds and replays, /N/1 puts the position back in place.
void BM_UndoCampaignLevel(benchmark::State& state) {
  const auto campaign = LoadCampaign();
  const int index = static_cast<int>(state.range(0));
  if (!campaign || index > campaign->levelCount()) {
    state.SkipWithError("no such campaign level");
    return;
  }
  game::ContentErrors errors;
  const auto level = game::LevelLoader::Load(campaign->LevelFile(index), errors);
  if (!level) {
    state.SkipWithError("level does not load");
    return;
  }
  std::vector<engine::Vector3> taps = level->solution;
  if (!taps.empty()) {
    taps.pop_back();
  }
  UndoAfter(state, campaign->LevelFile(index), taps, state.range(1) == 0);
  state.counters["level"] = index;
}
BENCHMARK(BM_UndoCampaignLevel)->ArgsProduct({benchmark::CreateDenseRange(1, 30, 1), {0, 1}})->Unit(benchmark::kMillisecond);

// What a held position costs: the heap a first capture of the level at rest takes (bytes in use before and
// after, as the C library counts them) and its allocations, and a capture into storage held already.
void BM_PositionCapture(benchmark::State& state) {
  const fs::path file = state.range(0) == 0 ? FortyTapsBoard() : fs::path();
  const auto campaign = LoadCampaign();
  const int index = static_cast<int>(state.range(0));
  if (index > 0 && (!campaign || index > campaign->levelCount())) {
    state.SkipWithError("no such campaign level");
    return;
  }
  UndoWorld world(index == 0 ? file : campaign->LevelFile(index));
  std::string problem;
  const std::size_t heapBefore = mallinfo2().uordblks;
  const std::uint64_t allocationsBefore = bench::AllocationCounter::countOnThisThread();
  auto first = std::make_unique<engine::Snapshot>();
  if (!first->Capture(world.runtime(), problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  state.counters["bytes"] = static_cast<double>(mallinfo2().uordblks - heapBefore);
  state.counters["allocs"] = static_cast<double>(bench::AllocationCounter::countOnThisThread() - allocationsBefore);
  std::uint64_t again = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCounter::countOnThisThread();
    first->Capture(world.runtime(), problem);
    again += bench::AllocationCounter::countOnThisThread() - before;
  }
  state.counters["allocs_again"] = static_cast<double>(again) / static_cast<double>(state.iterations());
  state.counters["level"] = index;
  if (!file.empty()) {
    fs::remove(file);
  }
}
// 0 is the 16 x 16 board of BM_UndoFortyTaps; 25 the campaign level with the most tiles.
BENCHMARK(BM_PositionCapture)->Arg(0)->Arg(1)->Arg(25)->Arg(29)->Unit(benchmark::kMicrosecond);

}  // namespace
