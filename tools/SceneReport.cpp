// The scene, game-state, interface and hint parts of a run's report.
#include "tools/SceneReport.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/hints/HintManager.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/persistence/Records.h"
#include "game/turns/GameManager.h"
#include "game/ui/TapCounter.h"
#include "tools/UiReport.h"

namespace tools {

// Death is tested before the cleared flag, so a board with both a dead hero and levelCleared set
// reports "dead".
std::string SceneReport::Result(const game::GameManager* manager) {
  if (manager == nullptr) {
    return "playing";
  }
  if (manager->IsPlayerDead()) {
    return "dead";
  }
  return manager->levelCleared ? "cleared" : "playing";
}

void SceneReport::AddScene(Json& report, engine::Runtime& runtime, Json loadLevel, bool withRects) {
  report["scene"] = runtime.scenes().GetActiveSceneIndex();
  // The float is widened to double and rounded to three decimals, so 1.1f is written as 1.1 and
  // not as 1.10000002384.
  report["gameSpeedMultiplier"] = std::round(game::GameManager::GameSpeedMultiplier * 1000.0) / 1000.0;
  report["doLevelIntro"] = game::GameManager::DoLevelIntro;
  report["loadLevel"] = std::move(loadLevel);
  report["prefs"] = UiReport::Prefs();
  report["ui"] = UiReport::Ui({&runtime.scenes().persistentScene(), &runtime.scenes().activeScene()}, withRects);
  // Solution mode of the level on screen: whether it is on for this load, the step the marker stands
  // for and where the marker is while it shows (null when hidden or not yet placed).
  const game::LevelSolutionManager* solution = game::LevelSolutionManager::Instance;
  if (solution == nullptr) {
    report["solution"] = nullptr;
  } else {
    const engine::GameObject* marker = solution->solutionNextStepIndicator;
    // Stays null unless solution mode is on and the marker exists and is active in the hierarchy,
    // so "shown" can be true while "marker" is null.
    Json at = nullptr;
    if (solution->showSolution && marker != nullptr && marker->activeInHierarchy()) {
      const engine::Vector3 p = marker->transform().position();
      const auto round3 = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
      at = Json::array({round3(p.x), round3(p.y), round3(p.z)});
    }
    report["solution"] = Json{{"shown", solution->showSolution}, {"step", solution->currentStep()}, {"marker", at}};
  }
}

void SceneReport::AddHint(Json& report) {
  const game::HintManager* hint = game::HintManager::Instance;
  // Both keys are set to null first, so they are present on each path, including the early return.
  // The tap and the text are then filled in independently.
  report["hint"] = nullptr;
  report["hintText"] = nullptr;
  if (hint == nullptr) {
    return;
  }
  if (hint->markedTap()) {
    // The height is dropped: a mark at x 2, z 3 becomes [2.0, 3.0], the same (x, z) order as the
    // board taps.
    report["hint"] = nlohmann::ordered_json::array({hint->markedTap()->x, hint->markedTap()->z});
  }
  if (hint->hintText()) {
    report["hintText"] = *hint->hintText();
  }
}

void SceneReport::AddRecord(Json& report) {
  const game::TapCounter* counter = game::TapCounter::Instance;
  if (counter == nullptr) {
    report["record"] = nullptr;
    return;
  }
  // Looked up under the counter's own recordKey. The result stays optional, so a level with no
  // stored best differs from a best of 0.
  const std::optional<int> best = game::Records::Instance().Best(counter->recordKey);
  // A par of zero or below counts as none, while best is null only when the lookup found nothing.
  // With 7 taps, par 0 and no best this gives taps 7, par null, best null. Both arms of each
  // conditional are wrapped in Json because an int and nullptr share no common type.
  report["record"] = Json{{"taps", game::TapCounter::Count()},
                          {"par", counter->par > 0 ? Json(counter->par) : Json(nullptr)},
                          {"best", best ? Json(*best) : Json(nullptr)}};
}

}  // namespace tools
