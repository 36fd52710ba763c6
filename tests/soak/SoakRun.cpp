// Random play with invariant checks.
#include "tests/soak/SoakRun.h"

#include <cmath>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/board/Waypoint.h"
#include "game/characters/Player.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/RotateWaypoint.h"
#include "game/content/SceneBuilder.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/turns/GameManager.h"
#include "tests/soak/BoardInvariants.h"
#include "tools/RunDataDirectory.h"
#include "tools/RunGameStatics.h"

namespace soak {
namespace {

// Records the first scene the level asks for and refuses every load, so the board stays to be examined.
class FirstLoadRequest {
 public:
  // The observer captures `this`, which is why the class cannot be copied or moved and why the
  // destructor takes the observer away again.
  FirstLoadRequest() {
    game::GameManager::SetLoadLevelObserver([this](int scene, float) {
      // Later requests are refused too but do not overwrite the first, which is the one the
      // outcome is judged by.
      if (scene_ < 0) {
        scene_ = scene;
      }
      return false;
    });
  }
  FirstLoadRequest(const FirstLoadRequest&) = delete;
  FirstLoadRequest& operator=(const FirstLoadRequest&) = delete;
  ~FirstLoadRequest() { game::GameManager::SetLoadLevelObserver(nullptr); }
  int scene() const { return scene_; }

 private:
  int scene_ = -1;
};

// Game seconds with nothing on its way after which a counter above zero is stuck (turns in place and
// death animations are far shorter).
constexpr double kStillSeconds = 10.0;

// A character on its way between waypoints, or a waypoint sliding or turning.
bool SomethingMoves(const engine::Scene& scene) {
  std::vector<game::Character*> characters;
  scene.FindObjectsOfType(characters, false);
  for (const game::Character* character : characters) {
    if (character->IsDead() || character->currentWaypoint == nullptr) {
      continue;
    }
    const engine::Vector3 here = character->transform().position();
    const engine::Vector3 own = character->currentWaypoint->transform().position();
    // An exact comparison of the two ground coordinates: a character counts as moving until it has
    // precisely its waypoint's x and z. Height is ignored.
    if (here.x != own.x || here.z != own.z) {
      return true;
    }
  }
  std::vector<game::MoveWaypoint*> movers;
  std::vector<game::RotateWaypoint*> turntables;
  scene.FindObjectsOfType(movers, false);
  scene.FindObjectsOfType(turntables, false);
  for (const game::MoveWaypoint* mover : movers) {
    if (mover->move) {
      return true;
    }
  }
  for (const game::RotateWaypoint* turntable : turntables) {
    if (turntable->rotate) {
      return true;
    }
  }
  return false;
}

// Adds nothing when `broken` is empty, so the results of the checks can be passed straight in.
void Note(SoakOutcome& outcome, int turn, const std::vector<std::string>& broken) {
  for (const std::string& rule : broken) {
    outcome.broken.push_back("after turn " + std::to_string(turn) + ": " + rule);
  }
}

}  // namespace

SoakOutcome SoakRun::Play(const std::filesystem::path& levelFile, const SoakSettings& settings) {
  constexpr int kLevelScene = 1;
  SoakOutcome outcome;
  game::ContentErrors errors;
  game::SceneBuilder builder({levelFile});
  if (!builder.Preload(kLevelScene, errors)) {
    outcome.broken.push_back("the level does not load: " + errors.ToString());
    return outcome;
  }
  // The locals from here on are destroyed in reverse order: the runtime goes first, then the load
  // observer, the game statics and last the data directory, so the scene is gone before what it
  // was set up with.
  tools::RunDataDirectory data(std::nullopt);
  game::PlayerDataSaveLoad::ResetInstanceForTests();
  tools::RunGameStatics statics(settings.speed, false);
  FirstLoadRequest request;
  engine::Runtime runtime;
  builder.Install(runtime.scenes());
  runtime.scenes().LoadScene(kLevelScene);
  outcome.loaded = runtime.scenes().GetActiveSceneIndex() == kLevelScene;
  if (!outcome.loaded) {
    outcome.broken.push_back("the level's scene was not built");
    return outcome;
  }
  // The seed decides every tap, so a failed play can be repeated with the same level and settings.
  std::mt19937 random(settings.seed);
  // A minute of game time is far longer than any turn takes.
  const auto frameCap = static_cast<long long>(std::ceil(60.0 / settings.step));
  // At rest: the counter is back to zero and nothing is on its way (a walker may wait in place for its
  // next waypoint to be free). The counter must come back to zero once nothing moves.
  const auto settle = [&]() -> bool {
    long long stillFrames = 0;
    // At the default step of 1/60 second the cap is 60 / (1/60) = 3600 frames.
    for (long long frame = 0; frame < frameCap; ++frame) {
      // A frame runs before anything is checked, so a tap just made is not mistaken for a board at
      // rest that has yet to react.
      runtime.Frame(settings.step);
      const game::GameManager* game = game::GameManager::Instance;
      if (game == nullptr) {
        outcome.broken.push_back("the turn controller vanished");
        return false;
      }
      const int counter = game->GetElementOrEnemyMoving();
      if (counter < 0) {
        Note(outcome, outcome.turns, {"the moving-element counter fell below zero"});
        return false;
      }
      // The level asked for a scene, so the play is over. That is no broken rule, and the caller
      // tells the difference by looking at the request.
      if (request.scene() >= 0) {
        return false;
      }
      const bool still = !SomethingMoves(runtime.scenes().activeScene());
      // Any movement starts the count afresh, so only an unbroken stretch of stillness leads to
      // the stuck verdict: just over 600 frames at the default step.
      stillFrames = still ? stillFrames + 1 : 0;
      const game::Player* hero = game->GetPlayer();
      if (still && counter == 0 && (hero == nullptr || !hero->move)) {
        return true;
      }
      if (static_cast<double>(stillFrames) * settings.step > kStillSeconds) {
        Note(outcome, outcome.turns,
             {"nothing moves but the moving-element counter stays at " + std::to_string(counter)});
        return false;
      }
    }
    Note(outcome, outcome.turns, {"the game never came to rest"});
    return false;
  };
  // The tap count is tested first, so after the last tap the loop ends without settling; the call
  // after the loop makes up for that.
  while (outcome.turns < settings.taps && settle()) {
    game::GameManager& game = *game::GameManager::Instance;
    // The result flags are checked before the level is found to be over, the board rules after it,
    // because those apply to a level still being played.
    Note(outcome, outcome.turns, BoardInvariants::Result(runtime.scenes().activeScene()));
    if (game.IsPlayerDead() || game.levelCleared) {
      break;  // the level is over: only its scene change is left
    }
    Note(outcome, outcome.turns, BoardInvariants::AtRest(runtime.scenes().activeScene()));
    const auto& waypoints = game.GetWaypoints();
    engine::Vector3 point(0.0f);
    // One draw in seven, or an empty list, gives a random point from -2 to 7 on both axes, which
    // may lie beside the board or on it. The others aim at a waypoint's current position, which
    // follows a mover that has slid.
    if (!waypoints.empty() && std::uniform_int_distribution<int>(0, 6)(random) != 0) {
      const auto* target = waypoints[std::uniform_int_distribution<std::size_t>(0, waypoints.size() - 1)(random)];
      point = target->transform().position();
    } else {
      point = engine::Vector3(static_cast<float>(std::uniform_int_distribution<int>(-2, 7)(random)), 0.0f,
                              static_cast<float>(std::uniform_int_distribution<int>(-2, 7)(random)));
    }
    // Rounded to whole squares so that the tap played and the tap recorded are the same: a record
    // such as "2,0 -1,3" loses nothing.
    const engine::Vector3 tap(std::round(point.x), 0.0f, std::round(point.z));
    if (!outcome.tapped.empty()) {
      outcome.tapped += ' ';
    }
    outcome.tapped += std::to_string(static_cast<int>(tap.x));
    outcome.tapped += ',';
    outcome.tapped += std::to_string(static_cast<int>(tap.z));
    game.ResetTargetDestination();
    game.MovePlayer(tap);
    // Counted after the tap, so a rule noted while the board settles carries the number of the tap
    // that set it moving; one found before any tap reads "after turn 0".
    ++outcome.turns;
  }
  // Gives the last tap, or a level just won or lost, time to play out and ask for its scene. After
  // a broken rule the board is left as it was found.
  if (request.scene() < 0 && outcome.broken.empty()) {
    settle();
  }
  outcome.requestedScene = request.scene();
  Note(outcome, outcome.turns, BoardInvariants::Result(runtime.scenes().activeScene()));
  const game::GameManager* game = game::GameManager::Instance;
  // The level is scene 1, so a request for 2 means the next level and needs a cleared one, while a
  // request for 1 is a restart and needs a dead hero.
  if (outcome.requestedScene == kLevelScene + 1 && (game == nullptr || !game->levelCleared)) {
    Note(outcome, outcome.turns, {"the next level was asked for but the level is not cleared"});
  }
  if (outcome.requestedScene == kLevelScene && (game == nullptr || !game->IsPlayerDead())) {
    Note(outcome, outcome.turns, {"the level was restarted though no hero died"});
  }
  // Done while the run's data directory still exists, since that is removed from use only when the
  // function returns.
  game::PlayerDataSaveLoad::ResetInstanceForTests();
  return outcome;
}

}  // namespace soak
