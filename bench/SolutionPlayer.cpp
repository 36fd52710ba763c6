// Timed headless play of a level's recorded solution.
#include "bench/SolutionPlayer.h"

#include <chrono>
#include <optional>

#include "bench/AllocationCounter.h"
#include "engine/core/SceneManager.h"
#include "game/content/SceneBuilder.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/turns/GameManager.h"
#include "tools/ReplayRunner.h"
#include "tools/RunDataDirectory.h"
#include "tools/RunGameStatics.h"

namespace bench {

namespace {
// A tap waits at most this many frames for the board to be ready, the end for it to come to rest.
constexpr int kMaxFramesPerStep = 60 * 60;
}  // namespace

// Counts and times are summed, but cleared is overwritten, so after several runs it speaks only
// for the last one added.
void SolutionPlayer::Totals::Add(const Totals& run) {
  cleared = run.cleared;
  frames += run.frames;
  seconds += run.seconds;
  startFrames += run.startFrames;
  startAllocations += run.startAllocations;
  allocations += run.allocations;
  turnFrames += run.turnFrames;
  turnSeconds += run.turnSeconds;
  turnAllocations += run.turnAllocations;
}

SolutionPlayer::SolutionPlayer(const std::filesystem::path& levelFile, int scene) {
  dataDirectory_ = std::make_unique<tools::RunDataDirectory>(std::nullopt);
  game::PlayerDataSaveLoad::ResetInstanceForTests();
  statics_ = std::make_unique<tools::RunGameStatics>(1.0f, false);
  runtime_ = std::make_unique<engine::Runtime>();
  // Scene numbers start at 1, so the same file is listed as many times as the number asked for:
  // for scene 3 the list holds three copies and the third is the one loaded.
  std::vector<std::filesystem::path> files(static_cast<std::size_t>(scene), levelFile);
  builder_ = std::make_unique<game::SceneBuilder>(files);
  game::ContentErrors errors;
  if (!builder_->Preload(scene, errors)) {
    // ok_ stays false and solution_ empty, so callers have to check ok() before playing.
    return;
  }
  solution_ = builder_->Level(scene)->solution;
  builder_->Install(runtime_->scenes());
  runtime_->scenes().LoadScene(scene);
  ok_ = runtime_->scenes().GetActiveSceneIndex() == scene && game::GameManager::Instance != nullptr;
}

// The default member order would destroy builder_ before runtime_, whose scenes it was installed
// into. Resetting by hand takes the runtime down first, while the builder, the statics and the
// data directory still exist.
SolutionPlayer::~SolutionPlayer() {
  runtime_.reset();
  statics_.reset();
  dataDirectory_.reset();
}

void SolutionPlayer::TimedFrame(Totals& totals, bool tapped) {
  // Read before the frame runs, so the frame in which the board comes to rest still counts as a
  // turn frame.
  const bool turn = !tools::ReplayRunner::ReadyForInput();
  const std::uint64_t allocationsBefore = AllocationCounter::countOnThisThread();
  const auto start = std::chrono::steady_clock::now();
  AllocationCounter::SetWatching(tapped);
  runtime_->Frame(kStep);
  AllocationCounter::SetWatching(false);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::uint64_t allocations = AllocationCounter::countOnThisThread() - allocationsBefore;
  ++totals.frames;
  totals.seconds += seconds;
  // Start frames also count in frames and seconds, but their allocations are kept apart. A mean
  // over steady play therefore divides by frames minus startFrames: with 100 frames, 10 of them at
  // the start, by 90.
  if (!tapped) {
    ++totals.startFrames;
    totals.startAllocations += allocations;
    return;
  }
  totals.allocations += allocations;
  if (turn) {
    ++totals.turnFrames;
    totals.turnSeconds += seconds;
    totals.turnAllocations += allocations;
  }
}

void SolutionPlayer::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    runtime_->Frame(kStep);
  }
}

SolutionPlayer::Totals SolutionPlayer::Play() {
  Totals totals;
  bool tapped = false;
  for (const engine::Vector3& step : solution_) {
    int frames = 0;
    // At least one frame runs before each tap, so the level gets its first frame and the previous
    // tap is taken up before readiness is asked. After 3600 frames the tap is sent even if the
    // board is still busy.
    do {
      TimedFrame(totals, tapped);
    } while (!tools::ReplayRunner::ReadyForInput() && ++frames < kMaxFramesPerStep);
    tools::ReplayRunner::SendTap(engine::Vector2(step.x, step.z));
    tapped = true;
  }
  for (int frames = 0; frames < kMaxFramesPerStep; ++frames) {
    TimedFrame(totals, tapped);
    const game::GameManager* manager = game::GameManager::Instance;
    // The cleared level soon asks for the next one, which is not part of the run.
    if (manager == nullptr || manager->levelCleared) {
      break;
    }
  }
  // Looked up again because the manager may have gone during the last frame; a run that used up
  // its frames without clearing ends with cleared false.
  const game::GameManager* manager = game::GameManager::Instance;
  totals.cleared = manager != nullptr && manager->levelCleared;
  return totals;
}

SolutionPlayer::Totals SolutionPlayer::PlayTaps(const std::vector<engine::Vector3>& taps) {
  Totals totals;
  for (const engine::Vector3& tap : taps) {
    // A board played tap by tap is past its first frame: every frame counts as steady play.
    for (int frames = 0; !tools::ReplayRunner::ReadyForInput() && frames < kMaxFramesPerStep; ++frames) {
      TimedFrame(totals, true);
    }
    // Once the level is over the remaining taps are dropped, though the closing loop below still
    // runs one frame.
    if (!StillPlaying()) {
      break;
    }
    tools::ReplayRunner::SendTap(engine::Vector2(tap.x, tap.z));
  }
  int frames = 0;
  do {
    TimedFrame(totals, true);
  } while (!tools::ReplayRunner::ReadyForInput() && StillPlaying() && ++frames < kMaxFramesPerStep);
  const game::GameManager* manager = game::GameManager::Instance;
  totals.cleared = manager != nullptr && manager->levelCleared;
  return totals;
}

// A pending scene load counts as the end too, since the board is about to be replaced.
bool SolutionPlayer::StillPlaying() const {
  const game::GameManager* manager = game::GameManager::Instance;
  return manager != nullptr && !manager->levelCleared && !manager->IsPlayerDead() &&
         !engine::SceneManager::Get().HasPendingLoad();
}

}  // namespace bench
