// A campaign of seven copies of a small level with a recorded solution, built by the game's own scene
// builder, with scripted advertising and analytics services installed for the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AdvertisingService.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/ScriptedAdvertisingService.h"
#include "engine/platform/ScriptedAnalyticsService.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/support/AnalyticsInit.h"
#include "game/turns/GameManager.h"

namespace game::testing {

class UnlockTest : public ::testing::Test {
 protected:
  static constexpr int kLevels = 7;

  void SetUp() override {
    engine::PlayerPrefs::Close();
    GameManager::GameSpeedMultiplier = 1.0f;
    GameManager::DoLevelIntro = false;
    AnalyticsInit::ResetForTests();
    engine::AdvertisingService::Install(&ads);
    engine::AnalyticsService::Install(&analytics);
    std::vector<std::filesystem::path> files(kLevels, std::filesystem::path(BM_FIXTURES_DIR) / "levels/two-steps.json");
    builder = std::make_unique<SceneBuilder>(files);
    builder->Install(runtime->scenes());
  }
  void TearDown() override {
    runtime.reset();
    engine::AdvertisingService::Install(nullptr);
    engine::AnalyticsService::Install(nullptr);
    AnalyticsInit::ResetForTests();
    engine::PlayerPrefs::Close();
  }

  // Loads a scene and runs its first frames (start steps, the solution's first marker).
  void Load(int index) {
    runtime->scenes().LoadScene(index);
    ASSERT_EQ(runtime->scenes().GetActiveSceneIndex(), index);
    Frames(3);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      runtime->Frame(kStep);
    }
  }
  // Runs frames until the scene changes, at most `seconds`; the game seconds that passed.
  double RunUntilSceneChange(double seconds) {
    const std::uint64_t loads = runtime->scenes().loadsCompleted();
    const double start = engine::Time::timeAsDouble();
    while (runtime->scenes().loadsCompleted() == loads && engine::Time::timeAsDouble() - start < seconds) {
      runtime->Frame(kStep);
    }
    return engine::Time::timeAsDouble() - start;
  }
  bool SceneChanged(std::uint64_t loadsBefore) const { return runtime->scenes().loadsCompleted() != loadsBefore; }

  // The analytics start-up of the first scene, completed as the service would, from its own thread.
  void MakeAnalyticsReady() {
    analytics.status = engine::DependencyStatus::Available;
    ASSERT_TRUE(analytics.CompleteOnOtherThread());
    ASSERT_TRUE(AnalyticsInit::analyticsReady);
  }

  // Plays the level's two steps to its goal and runs on until the next scene has loaded.
  void ClearLevel() {
    for (const float x : {1.0f, 2.0f}) {
      GameManager& controller = *GameManager::Instance;
      controller.ResetTargetDestination();
      controller.MovePlayer(engine::Vector3(x, 0.0f, 0.0f));
      Frames(90);
    }
    RunUntilSceneChange(10.0);
  }

  static bool SolutionShown() {
    return LevelSolutionManager::Instance != nullptr && LevelSolutionManager::Instance->showSolution &&
           LevelSolutionManager::Instance->solutionNextStepIndicator->activeSelf();
  }

  static constexpr double kStep = 1.0 / 60.0;
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  std::unique_ptr<SceneBuilder> builder;
  engine::ScriptedAdvertisingService ads;
  engine::ScriptedAnalyticsService analytics;
};

}  // namespace game::testing
