// Solution mode: when it is on, the marker walking a solution's steps, the tutorial panel and its texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Text.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {

using engine::Vector3;

// Runs a solution manager in a small scene of its own and checks the marker, the panel and the
// texts. A level description is turned into objects, which are wired to the manager before its
// start steps run; the tests then report finished steps by hand, in place of a player's moves, and
// count frames until the marker returns. Solution mode comes either from tutorial texts or from
// the stored unlock, which has to be set before loading. The runtime lasts for the whole test,
// while each load replaces the object pointers.
struct SolutionLevel {
  std::vector<Vector3> steps;
  std::vector<std::string> texts;
  bool withCanvas = true;
};

class LevelSolutionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences and the speed multiplier are static and would carry over from one test to the
    // next, so they are reset both before and after.
    engine::PlayerPrefs::DeleteAll();
    GameManager::GameSpeedMultiplier = 1.0f;
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    GameManager::GameSpeedMultiplier = 1.0f;
  }

  void Load(const SolutionLevel& level) {
    // The level is captured by value, so the builder does not depend on the caller's temporary. A
    // second Load in the same test configures the scenes again with its own level.
    runtime.scenes().Configure(2, [this, level](int, engine::Scene& s) {
      marker = &s.CreateGameObject("NextStepIndicator");
      markerAnim = &marker->AddComponent<engine::Animator>();
      // Cleared first, because a level without a canvas would otherwise keep pointers into the
      // scene of an earlier load, and PanelShown relies on null to mean no panel.
      canvas = nullptr;
      text = nullptr;
      engine::GameObject& label = s.CreateGameObject("TutorialLabel");
      label.AddComponent<engine::Text>("Tutorial");
      engine::GameObject& managerObject = s.CreateGameObject("LevelSolutionManager");
      manager = &managerObject.AddComponent<LevelSolutionManager>();
      manager->levelSolution = level.steps;
      manager->tutorialTextList = level.texts;
      manager->solutionNextStepIndicator = marker;
      manager->tutorialIndicatorText = label.GetComponent<engine::Text>();
      labelObject = &label;
      if (level.withCanvas) {
        canvas = &s.CreateGameObject("TutorialCanvas");
        text = &s.CreateGameObject("TutorialText", &canvas->transform()).AddComponent<engine::Text>();
        manager->tutorialCanvas = canvas;
        manager->tutorialText = text;
      }
      return true;
    });
    runtime.scenes().LoadScene(1);
    runtime.Frame();  // start steps
  }

  // Reads the animator's flag. Whether the marker object itself is active is a separate matter
  // that the tests check through activeSelf.
  bool MarkerActive() const { return markerAnim->GetBool("Active"); }
  Vector3 MarkerAt() const { return marker->transform().position(); }
  bool PanelShown() const { return canvas != nullptr && canvas->activeSelf(); }

  // Frames until the marker comes on again, up to `limit`.
  int FramesUntilActive(int limit) {
    // The frame runs before the check, so the result is the number of frames run and is at least
    // 1, even if the marker was already on.
    for (int i = 1; i <= limit; ++i) {
      runtime.Frame();
      if (MarkerActive()) {
        return i;
      }
    }
    // Negative, so that both the lower bounds and the greater-than-zero checks fail when the
    // marker never came on.
    return -1;
  }

  engine::Runtime runtime;
  LevelSolutionManager* manager = nullptr;
  engine::GameObject* marker = nullptr;
  engine::Animator* markerAnim = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::Text* text = nullptr;
  engine::GameObject* labelObject = nullptr;
};

// The third step is raised to 0.5, so a marker that ignored the height of a step would be caught.
const std::vector<Vector3> kFiveSteps{{1, 0, 0}, {1, 0, 1}, {2, 0.5f, 1}, {2, 0, 2}, {3, 0, 2}};

TEST_F(LevelSolutionManagerTest, OrdinaryLevelWithoutTheUnlockShowsNothing) {
  Load({kFiveSteps, {}});
  EXPECT_EQ(LevelSolutionManager::Instance, manager);
  EXPECT_FALSE(manager->showSolution);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(labelObject->activeSelf());
  EXPECT_FALSE(MarkerActive());
}

TEST_F(LevelSolutionManagerTest, TutorialMarkerWalksEveryStepWhileThePanelShowsOnlyStepsWithTexts) {
  // Two texts for five steps: texts make the level a tutorial, and steps 2 to 4 have to run with
  // the panel hidden. The break tag is expected as a newline.
  Load({kFiveSteps, {"Tap the glowing tile<br>to walk there.", "Again."}});
  ASSERT_TRUE(manager->showSolution);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(labelObject->activeSelf());

  // The first step is shown on the frame after start.
  runtime.Frame();
  for (std::size_t step = 0; step < kFiveSteps.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(MarkerActive());
    // The marker floats 0.04 above its step; for the raised step (2, 0.5, 1) that is (2, 0.54, 1).
    EXPECT_EQ(MarkerAt(), kFiveSteps[step] + Vector3(0.0f, 0.04f, 0.0f));
    EXPECT_EQ(PanelShown(), step < 2);
    if (step == 0) {
      EXPECT_EQ(text->text(), "Tap the glowing tile\nto walk there.");
    } else if (step == 1) {
      EXPECT_EQ(text->text(), "Again.");
    }

    // Off the solution: nothing changes, however long the player waits.
    manager->CheckIfStepFinished(kFiveSteps[step] + Vector3(1.0f, 0.0f, 0.0f));
    runtime.RunFrames(40);
    EXPECT_TRUE(MarkerActive());
    EXPECT_EQ(manager->currentStep(), static_cast<int>(step));

    // The marked step, at another height: done.
    manager->CheckIfStepFinished(kFiveSteps[step] + Vector3(0.0f, 3.0f, 0.0f));
    // Marker and panel go off within the call itself, before another frame runs.
    EXPECT_FALSE(MarkerActive());
    EXPECT_FALSE(PanelShown());
    if (step + 1 < kFiveSteps.size()) {
      // Half a second at normal speed: 30 frames of 1/60 s.
      const int frames = FramesUntilActive(40);
      // One extra frame is allowed for rounding in the summed frame times. The helper stops on the
      // frame where the marker is on, which is the state the next pass of the loop begins with.
      EXPECT_GE(frames, 30);
      EXPECT_LE(frames, 31);
    }
  }
  // After the last step the marker stays off, and repeating it changes nothing.
  manager->CheckIfStepFinished(kFiveSteps.back());
  runtime.RunFrames(60);
  EXPECT_FALSE(MarkerActive());
  // The index stays on the last step, 4, and does not run on to 5.
  EXPECT_EQ(manager->currentStep(), 4);
  EXPECT_EQ(MarkerAt(), kFiveSteps.back() + Vector3(0.0f, 0.04f, 0.0f));
}

TEST_F(LevelSolutionManagerTest, TheUnlockShowsTheSolutionForOneLoadOnly) {
  // Has to come before Load, because the manager takes up the unlock while the level starts.
  PlayerPreferences::SetShowSolution(true);
  Load({kFiveSteps, {}});
  EXPECT_TRUE(manager->showSolution);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FALSE(labelObject->activeSelf());  // not a tutorial level
  EXPECT_FALSE(PlayerPreferences::IsShowSolution());
  runtime.Frame();
  EXPECT_TRUE(MarkerActive());
  EXPECT_FALSE(PanelShown());

  // A retry or a reload after a death starts without it.
  Load({kFiveSteps, {}});
  EXPECT_FALSE(manager->showSolution);
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(LevelSolutionManagerTest, NextStepAppearsSoonerAtHigherGameSpeed) {
  GameManager::GameSpeedMultiplier = 2.0f;
  Load({kFiveSteps, {"one"}});
  runtime.Frame();
  manager->CheckIfStepFinished(kFiveSteps[0]);
  // Half a second divided by a speed of 2 is 0.25 s, or 15 frames, plus one for rounding.
  const int frames = FramesUntilActive(40);
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 16);
}

TEST_F(LevelSolutionManagerTest, WithoutATutorialPanelTheMarkerStillMovesOn) {
  PlayerPreferences::SetShowSolution(true);
  // The last field leaves out the canvas, so the manager's panel and text pointers are never set
  // by the builder.
  Load({kFiveSteps, {}, false});
  runtime.Frame();
  manager->CheckIfStepFinished(kFiveSteps[0]);
  EXPECT_GT(FramesUntilActive(40), 0);
  EXPECT_EQ(manager->currentStep(), 1);
  EXPECT_EQ(MarkerAt(), kFiveSteps[1] + Vector3(0.0f, 0.04f, 0.0f));
}

TEST_F(LevelSolutionManagerTest, TwoStepsInQuickSuccessionEndOnTheLaterOne) {
  Load({kFiveSteps, {"a", "b", "c"}});
  runtime.Frame();
  manager->CheckIfStepFinished(kFiveSteps[0]);
  runtime.RunFrames(5);
  // Step 1 is accepted although its marker has not appeared, so the manager moves to the next step
  // at once and delays only the display.
  manager->CheckIfStepFinished(kFiveSteps[1]);  // before the marker reached step 1
  // Step 0 was done at frame 0 and its marker was due at about frame 30; step 1 was done at frame
  // 5, which makes the next one due at about 35. Frame 33 lies between the two.
  runtime.RunFrames(28);
  // The earlier step's reappearance was superseded: the marker does not flash on step 1.
  EXPECT_FALSE(MarkerActive());
  EXPECT_GT(FramesUntilActive(10), 0);
  EXPECT_EQ(MarkerAt(), kFiveSteps[2] + Vector3(0.0f, 0.04f, 0.0f));
  EXPECT_EQ(text->text(), "c");
}

TEST_F(LevelSolutionManagerTest, SolutionModeWithoutStepsWarnsAndHidesTheMarker) {
  // The capture must exist before Load, or a warning given during the start steps would be missed.
  engine::LogCapture log;
  PlayerPreferences::SetShowSolution(true);
  Load({{}, {}});
  runtime.RunFrames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The level has no recorded solution to show"));
  EXPECT_FALSE(marker->activeSelf());
  manager->CheckIfStepFinished(Vector3(0.0f));  // nothing to compare with: ignored
  // The unlock is spent even though there was nothing to show.
  EXPECT_FALSE(PlayerPreferences::IsShowSolution());
}

TEST_F(LevelSolutionManagerTest, InstanceIsClearedWithItsScene) {
  Load({{}, {}});
  ASSERT_EQ(LevelSolutionManager::Instance, manager);
  // Destroys the manager, so the pointer kept by the fixture must not be followed after this.
  runtime.scenes().UnloadAll();
  EXPECT_EQ(LevelSolutionManager::Instance, nullptr);
}

}  // namespace
}  // namespace game
