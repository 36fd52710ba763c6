// Scenario tests of whole turns: a small level written as level-file text is built into a headless scene
// exactly as the game builds it, taps are sent as the input handler sends them, and the board is read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scene/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/board/Waypoint.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/content/LevelLoader.h"
#include "game/content/SceneBuilder.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/turns/GameManager.h"
#include "tests/engine/platform/TempDirectory.h"

namespace turntest {

using engine::Vector3;
using game::BasicEnemy;
using game::GameManager;
using game::Player;
using game::Waypoint;

class TurnScenario : public ::testing::Test {
 public:
  static constexpr int kLevelScene = 1;

  struct LoadCall {
    int buildIndex;
    float timeToLoadLevel;
    double at;  // game time of the call
  };

  void SetUp() override {
    GameManager::GameSpeedMultiplier = 1.0f;
    GameManager::DoLevelIntro = false;
    engine::Application::SetDataDirectory(dataDir.path());
    game::PlayerDataSaveLoad::ResetInstanceForTests();
    // A level change ends the scenario where it is: the call is recorded and refused.
    GameManager::SetLoadLevelObserver([this](int buildIndex, float time) {
      loads.push_back(LoadCall{buildIndex, time, engine::Time::timeAsDouble()});
      return false;
    });
  }
  void TearDown() override {
    runtime.reset();
    GameManager::SetLoadLevelObserver(nullptr);
    GameManager::GameSpeedMultiplier = 1.0f;
    game::PlayerDataSaveLoad::ResetInstanceForTests();
  }

  // Builds the level (scene 1 of a campaign of three) and runs its first frame, which runs every start step.
  void Start(const std::string& levelText) {
    game::ContentErrors errors;
    auto data = game::LevelLoader::LoadFromText(levelText, "scenario.json", errors);
    ASSERT_TRUE(data.has_value()) << errors.ToString();
    level = std::make_unique<game::LevelData>(std::move(*data));
    runtime->scenes().Configure(3, [this](int, engine::Scene& scene) {
      game::SceneBuilder::BuildLevelScene(*level, scene);
      return true;
    });
    runtime->scenes().LoadScene(kLevelScene);
    heroes.clear();
    enemies.clear();
    scene().FindObjectsOfType(heroes, true);
    scene().FindObjectsOfType(enemies, true);
    Frame();
  }

  engine::Scene& scene() { return runtime->scenes().activeScene(); }
  GameManager& game() { return *GameManager::Instance; }
  Player& hero(std::size_t i = 0) { return *heroes.at(i); }
  BasicEnemy& enemy(std::size_t i = 0) { return *enemies.at(i); }
  Waypoint* At(float x, float z, float y = 0.0f) { return game().GetWaypointAtPos(Vector3(x, y, z)); }

  void Frame() {
    runtime->Frame(step);
    ++frames;
  }
  void RunSeconds(double seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() + step * 0.5 < end) {
      Frame();
    }
  }
  // As the input handler sends a tap.
  void Tap(float x, float z) {
    game().ResetTargetDestination();
    game().MovePlayer(Vector3(x, 0.0f, z));
  }
  // Nothing counted moves and the selected hero stands with no walk started or queued.
  bool Ready() {
    const Player* selected = game().GetPlayer();
    return game().GetElementOrEnemyMoving() == 0 && !game().IsTargetDestinationDefined() &&
           (selected == nullptr || (!selected->move && !selected->IsMoving()));
  }
  // Runs at least one frame, then until the game is ready for the next tap or a level change was asked.
  void Settle(double maxSeconds = 20.0) {
    const double end = engine::Time::timeAsDouble() + maxSeconds;
    do {
      Frame();
    } while ((!Ready() && loads.empty()) && engine::Time::timeAsDouble() < end);
    ASSERT_TRUE(Ready() || !loads.empty()) << "the board did not come to rest";
  }
  // A tap, then the turn it starts, to rest.
  void Play(float x, float z) {
    Tap(x, z);
    Settle();
  }

  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  engine::testing::TempDirectory dataDir;
  std::unique_ptr<game::LevelData> level;
  std::vector<Player*> heroes;        // file order
  std::vector<BasicEnemy*> enemies;   // file order
  std::vector<LoadCall> loads;
  double step = 1.0 / 60.0;
  long long frames = 0;
};

}  // namespace turntest
