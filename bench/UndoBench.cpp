// How long taking a move back takes: the level rebuilt and its taps replayed in one go, as an undo does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/characters/Player.h"
#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/LevelRewind.h"
#include "game/turns/GameManager.h"
#include "tools/BoardGenerator.h"

namespace {

namespace fs = std::filesystem;

void Rewind(benchmark::State& state, const fs::path& level, const std::vector<engine::Vector3>& taps) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime runtime;
  game::SceneBuilder builder({level});
  builder.Install(runtime.scenes());
  runtime.scenes().LoadScene(1);
  runtime.RunFrames(10);
  for (auto _ : state) {
    game::LevelRewind::Run(1, taps);
  }
  const game::GameManager* game = game::GameManager::Instance;
  state.counters["taps"] = static_cast<double>(taps.size());
  state.counters["hero_alive"] = game != nullptr && !game->IsPlayerDead() ? 1.0 : 0.0;
}

// Forty steps on a 16 x 16 board whose four enemies pace the far rows: along the near row and back.
void BM_UndoFortyTaps(benchmark::State& state) {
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
  std::vector<engine::Vector3> taps;
  for (int i = 1; i <= 40; ++i) {
    const int x = i <= 15 ? i : (i <= 30 ? 30 - i : i - 30);
    taps.emplace_back(static_cast<float>(x), 0.0f, 0.0f);
  }
  Rewind(state, file, taps);
  fs::remove(file);
}
BENCHMARK(BM_UndoFortyTaps)->Unit(benchmark::kMillisecond);

// Each campaign level's recorded solution without its last tap: an undo on the step before the goal.
void BM_UndoCampaignLevel(benchmark::State& state) {
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  const int index = static_cast<int>(state.range(0));
  if (!campaign || index > campaign->levelCount()) {
    state.SkipWithError("no such campaign level");
    return;
  }
  const auto level = game::LevelLoader::Load(campaign->LevelFile(index), errors);
  if (!level) {
    state.SkipWithError("level does not load");
    return;
  }
  std::vector<engine::Vector3> taps = level->solution;
  if (!taps.empty()) {
    taps.pop_back();
  }
  Rewind(state, campaign->LevelFile(index), taps);
  state.counters["level"] = index;
}
BENCHMARK(BM_UndoCampaignLevel)->DenseRange(1, 30)->Unit(benchmark::kMillisecond);

}  // namespace
