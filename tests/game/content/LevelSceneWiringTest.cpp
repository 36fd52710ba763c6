// What a built scene holds besides its board: one input and one solution manager per level, the hero
// indicators' canvas in every scene, the level's palette on its colorizer, and a tutorial level's marker
// and panel walking the recorded solution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/camera/InputManager.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/mechanics/SwitchesAndTargetsColorizer.h"
#include "game/support/ObjectsPooler.h"
#include "game/turns/GameManager.h"
#include "tests/engine/platform/TempDirectory.h"

namespace {

using engine::Vector3;
using game::GameManager;
using game::LevelSolutionManager;
using game::SceneBuilder;

const std::string kFixtures = BM_FIXTURES_DIR;

class LevelSceneWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::DoLevelIntro = false;
    GameManager::GameSpeedMultiplier = 1.0f;
  }
  void TearDown() override { GameManager::DoLevelIntro = false; }

  engine::Scene& Load(SceneBuilder& builder, int index) {
    builder.Install(runtime.scenes());
    runtime.scenes().LoadScene(index);
    return runtime.scenes().activeScene();
  }
  template <typename T>
  std::size_t Count(const engine::Scene& scene) {
    std::vector<T*> found;
    scene.FindObjectsOfType(found, true);
    return found.size();
  }
  // A tap's two calls, as the input manager makes them, then a second for the walk and the marker's step.
  void Act(const Vector3& at) {
    GameManager::Instance->ResetTargetDestination();
    GameManager::Instance->MovePlayer(at);
    runtime.RunFrames(60, 1.0 / 60.0);
  }

  engine::Runtime runtime;
};

TEST_F(LevelSceneWiringTest, EveryLevelHoldsOneInputAndSolutionManagerAndEverySceneTheIndicatorCanvas) {
  SceneBuilder builder({kFixtures + "/levels/board.json"});
  for (int index : {0, 1, 0}) {
    SCOPED_TRACE(index);
    engine::Scene& scene = Load(builder, index);
    runtime.Frame();
    const std::size_t perLevel = index == 0 ? 0u : 1u;
    EXPECT_EQ(Count<game::InputManager>(scene), perLevel);
    EXPECT_EQ(Count<LevelSolutionManager>(scene), perLevel);
    EXPECT_EQ(Count<game::ObjectsPooler>(scene), 1u);
    EXPECT_EQ(scene.FindGameObjectsWithTag(game::ObjectsPooler::kPlayerLocatorsTag).size(), 1u);
    // The first sound manager stays across loads; the copies of later scenes remove themselves.
    EXPECT_NE(game::SoundManager::Instance, nullptr);
    EXPECT_EQ(Count<game::SoundManager>(scene) + Count<game::SoundManager>(runtime.scenes().persistentScene()), 1u);
  }
}

TEST_F(LevelSceneWiringTest, TheLevelsPaletteColoursItsSwitches) {
  engine::testing::TempDirectory dir;
  engine::testing::WriteFileText(dir / "palette.json", R"({
    "waypoints": [{"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]}, {"id": "c", "at": [2, 0, 0]},
                  {"id": "g", "at": [0, 0, 1], "goal": true}],
    "heroes": [{"class": "Knight", "at": "a"}],
    "switches": [{"kind": "floor", "at": "b", "targets": ["m"]}],
    "movers": [{"id": "m", "waypoint": "c", "to": [2, 0, 1]}],
    "palette": ["#336699"]})");
  SceneBuilder builder({dir / "palette.json", kFixtures + "/levels/board.json"});
  Load(builder, 1);
  auto* colorizer = runtime.scenes().activeScene().FindObjectOfType<game::SwitchesAndTargetsColorizer>();
  ASSERT_NE(colorizer, nullptr);
  EXPECT_EQ(colorizer->colors, (std::vector<engine::Color>{{0.2f, 0.4f, 0.6f, 1.0f}}));
  // A level without one uses the default palette.
  Load(builder, 2);
  colorizer = runtime.scenes().activeScene().FindObjectOfType<game::SwitchesAndTargetsColorizer>();
  ASSERT_NE(colorizer, nullptr);
  EXPECT_GE(colorizer->colors.size(), 2u);
}

TEST_F(LevelSceneWiringTest, ATutorialLevelsMarkerWalksItsSolutionWithThePanelOnTheStepsThatHaveTexts) {
  SceneBuilder builder({kFixtures + "/levels/tutorial.json"});
  Load(builder, 1);
  runtime.RunFrames(2, 1.0 / 60.0);
  LevelSolutionManager* solution = LevelSolutionManager::Instance;
  ASSERT_NE(solution, nullptr);
  ASSERT_TRUE(solution->showSolution);
  ASSERT_NE(solution->solutionNextStepIndicator, nullptr);
  ASSERT_NE(solution->tutorialCanvas, nullptr);
  auto* marker = solution->solutionNextStepIndicator->GetComponent<engine::Animator>();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(solution->tutorialIndicatorText->gameObject().activeInHierarchy());

  const auto expectStep = [&](int step, const Vector3& at, const char* text) {
    SCOPED_TRACE(step);
    EXPECT_EQ(solution->currentStep(), step);
    EXPECT_TRUE(solution->solutionNextStepIndicator->activeInHierarchy());
    EXPECT_TRUE(marker->GetBool("Active"));
    EXPECT_EQ(solution->solutionNextStepIndicator->transform().position(), at + Vector3(0.0f, 0.04f, 0.0f));
    EXPECT_EQ(solution->tutorialCanvas->activeInHierarchy(), text != nullptr);
    if (text != nullptr) {
      EXPECT_EQ(solution->tutorialText->text(), text);
    }
  };
  expectStep(0, {1, 0, 0}, "Walk\nright.");
  // Selecting the Thief and the Knight again is not the marked step: the marker stays on it.
  Act({0, 0, 1});
  Act({0, 0, 0});
  expectStep(0, {1, 0, 0}, "Walk\nright.");
  Act({1, 0, 0});
  expectStep(1, {0, 0, 1}, "Tap the thief.");
  Act({0, 0, 1});
  // No text for the last two steps: the panel is hidden while the marker goes on.
  expectStep(2, {0, 0, 2}, nullptr);
  Act({0, 0, 2});
  expectStep(3, {0, 0, 1}, nullptr);
}

}  // namespace
