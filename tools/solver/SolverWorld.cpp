// Headless level worlds for the solver.
#include "tools/solver/SolverWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Snapshot.h"
#include "game/board/Waypoint.h"
#include "game/content/ContentTemplates.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/support/GameSnapshotStatics.h"
#include "game/turns/GameManager.h"
#include "tools/BoardReport.h"
#include "tools/UiReport.h"
#include "tools/solver/LevelEndStop.h"
#include "tools/ReplayRunner.h"
#include "tools/RunDataDirectory.h"
#include "tools/RunGameStatics.h"

namespace tools {
namespace {
constexpr int kLevelScene = 1;

// What the world builds while it loads or plays (a pooled projectile is made in play), set back after.
class BuildScope {
 public:
  explicit BuildScope(WorldBuild build) : before_(game::ContentTemplates::RulesOnly()) {
    game::ContentTemplates::SetRulesOnly(build == WorldBuild::RulesOnly);
  }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
  ~BuildScope() { game::ContentTemplates::SetRulesOnly(before_); }

 private:
  bool before_;
};
}  // namespace

// The live part: a fresh runtime per load, as every replay has, so a position reached here is the position a
// replay of the same taps reaches.
struct SolverWorld::Live {
  engine::Runtime runtime;
};

SolverWorld::SolverWorld(std::filesystem::path levelFile, SolverPace pace, WorldBuild build)
    : levelFile_(std::move(levelFile)), pace_(pace), build_(build) {
  framesPerTap_ = static_cast<std::int64_t>(std::ceil(kSecondsPerTap / pace_.step));
}

SolverWorld::~SolverWorld() {
  live_.reset();
  stop_.reset();
  statics_.reset();
  dataDirectory_.reset();
}

bool SolverWorld::Open(game::ContentErrors& errors) {
  builder_ = std::make_unique<game::SceneBuilder>(std::vector<std::filesystem::path>{levelFile_});
  if (!builder_->Preload(kLevelScene, errors)) {
    return false;
  }
  // Clearing a level saves the player's progress: into a private directory, never the player's own. The
  // preferences stay in memory: a tutorial level stores one at every load, and none of them is a rule.
  dataDirectory_ = std::make_unique<RunDataDirectory>(std::nullopt, false);
  if (!dataDirectory_->ok()) {
    errors.Add("", "", "no temporary data directory could be made");
    return false;
  }
  statics_ = std::make_unique<RunGameStatics>(pace_.speed, false);
  stop_ = std::make_unique<LevelEndStop>();
  return true;
}

TapOutcome SolverWorld::Restart() {
  const BuildScope scope(build_);
  live_.reset();
  stop_->Clear();
  live_ = std::make_unique<Live>();
  // A clear in this world asked for the next level's intro; every load here starts as the first did.
  game::GameManager::DoLevelIntro = false;
  builder_->Install(live_->runtime.scenes());
  live_->runtime.scenes().LoadScene(kLevelScene);
  ++loads_;
  if (live_->runtime.scenes().GetActiveSceneIndex() != kLevelScene || game::GameManager::Instance == nullptr) {
    return TapOutcome::Stuck;
  }
  fingerprint_.Index(live_->runtime.scenes().activeScene());
  return RunUntilReady();
}

TapOutcome SolverWorld::Restart(const std::vector<engine::Vector2>& taps) {
  TapOutcome outcome = Restart();
  for (const engine::Vector2& tap : taps) {
    if (outcome != TapOutcome::Ready) {
      break;
    }
    outcome = Tap(tap);
  }
  return outcome;
}

TapOutcome SolverWorld::Tap(const engine::Vector2& point) {
  const BuildScope scope(build_);
  ReplayRunner::SendTap(point);
  return RunUntilReady();
}

TapOutcome SolverWorld::RunUntilReady() {
  // As the replay runs: at least one frame, then on until the game is ready or the level asks to change;
  // a level that is over (cleared, or a hero dead) runs on to that request, which decides the result.
  const BuildScope scope(build_);
  std::int64_t frames = 0;
  do {
    live_->runtime.Frame(pace_.step);
    ++frames;
  } while (!stop_->requested() && frames < framesPerTap_ &&
           (!ReplayRunner::ReadyForInput() || ReplayRunner::CurrentResult() != "playing"));
  frames_ += frames;
  if (stop_->requested()) {
    const std::string result = ReplayRunner::ResultAtLoadLevel(stop_->requestedIndex());
    return result == "cleared" ? TapOutcome::Cleared : (result == "dead" ? TapOutcome::Dead : TapOutcome::Stuck);
  }
  return ReplayRunner::ReadyForInput() ? TapOutcome::Ready : TapOutcome::Stuck;
}

void SolverWorld::TapPoints(std::vector<engine::Vector2>& out) const {
  out.clear();
  const game::GameManager* controller = game::GameManager::Instance;
  if (controller == nullptr) {
    return;
  }
  for (const game::Waypoint* waypoint : controller->GetWaypoints()) {
    if (!waypoint->gameObject().activeInHierarchy()) {
      continue;
    }
    // A tap reaches the ground plane only, and the position lookup compares heights.
    const engine::Vector3 at = waypoint->transform().position();
    if (at.y != 0.0f) {
      continue;
    }
    const engine::Vector2 point(at.x, at.z);
    if (std::find(out.begin(), out.end(), point) == out.end()) {
      out.push_back(point);
    }
  }
}

nlohmann::ordered_json SolverWorld::Report() const {
  using Json = nlohmann::ordered_json;
  BoardReport::Outcome outcome;
  outcome.result = ReplayRunner::CurrentResult();
  engine::SceneManager& scenes = live_->runtime.scenes();
  Json report = BoardReport::Build(scenes.activeScene(), outcome, {});
  report.erase("taps");
  report.erase("frames");
  report.erase("log");
  report["prefs"] = UiReport::Prefs();
  report["ui"] = UiReport::Ui({&scenes.persistentScene(), &scenes.activeScene()}, false);
  if (const game::LevelSolutionManager* solution = game::LevelSolutionManager::Instance) {
    report["solution"] = Json{{"shown", solution->showSolution}, {"step", solution->currentStep()}};
  }
  return report;
}

bool SolverWorld::Capture(engine::Snapshot& snapshot, std::string& problem) {
  game::GameSnapshotStatics::Register();
  if (!live_) {
    problem = "the world has no level loaded";
    return false;
  }
  return snapshot.Capture(live_->runtime, problem);
}

bool SolverWorld::Restore(engine::Snapshot& snapshot, std::string& problem) {
  if (!live_) {
    problem = "the world has no level loaded";
    return false;
  }
  if (!snapshot.Restore(live_->runtime, problem)) {
    return false;
  }
  stop_->Clear();
  return true;
}

}  // namespace tools
