// A player's unlock on the desktop: the level's solution button opens the question, "Show" reloads the
// level with its solution and "Cancel" changes nothing; the button is gone while the solution shows.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/ui/AdQuestionPanel.h"
#include "game/ui/ShowSolutionButton.h"
#include "tests/game/camera/ScriptedInput.h"
#include "tests/game/hints/UnlockFixture.h"

namespace {

using game::AdQuestionPanel;
using game::ShowSolutionButton;

// Plays a level with scripted pointer and key input and checks what the solution offer and its
// question do. A click on the offer opens the question; the answer then either reloads the level
// with the solution shown or leaves the scene and the stored preference untouched. The fixture
// adds an event system and scripted input on top of the base fixture's runtime, so they are
// created after the base set-up.
class SolutionUnlockUiTest : public game::testing::UnlockTest {
 protected:
  void SetUp() override {
    UnlockTest::SetUp();
    // The desktop's own service: the question instead of a video.
    engine::AdvertisingService::Install(nullptr);
    events = std::make_unique<engine::EventSystem>(*runtime);
    input = std::make_unique<game::testing::ScriptedInput>(*runtime);
  }
  void TearDown() override {
    // Both objects were built on the runtime, so they are released in reverse order before the
    // base fixture is torn down.
    input.reset();
    events.reset();
    UnlockTest::TearDown();
  }

  // Aims at the centre of the button's current screen rectangle, so the tests hold no coordinates
  // and follow changes in the layout.
  void Click(const engine::Button& button) {
    const engine::Vector2 at = button.GetComponent<engine::RectTransform>()->GetScreenRect().center();
    input->Press(at);
    input->Release(at);
  }
  template <class T>
  static T& Find() {
    T* found = engine::SceneManager::Get().activeScene().FindObjectOfType<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  std::unique_ptr<engine::EventSystem> events;
  std::unique_ptr<game::testing::ScriptedInput> input;
};

TEST_F(SolutionUnlockUiTest, ShowOnTheQuestionReloadsTheLevelWithItsSolution) {
  Load(3);
  ShowSolutionButton& offer = Find<ShowSolutionButton>();
  AdQuestionPanel& question = Find<AdQuestionPanel>();
  ASSERT_TRUE(offer.button->gameObject().activeInHierarchy());
  ASSERT_FALSE(question.IsOpen());

  Click(*offer.button);
  ASSERT_TRUE(question.IsOpen());
  const auto* text = question.questionPanel->GetComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Show this level's solution?");

  Click(*question.adShowButton);
  EXPECT_FALSE(question.IsOpen());
  // The reload is not finished when the click returns. The test waits for the scene change and
  // then gives the new scene three frames before judging it.
  RunUntilSceneChange(2.0);
  Frames(3);
  EXPECT_EQ(runtime->scenes().GetActiveSceneIndex(), 3);
  EXPECT_TRUE(SolutionShown());
  // The earlier reference was found before the reload, so the button is looked up again in the
  // scene that is now active.
  EXPECT_FALSE(Find<ShowSolutionButton>().button->gameObject().activeInHierarchy());
}

TEST_F(SolutionUnlockUiTest, CancelClosesTheQuestionAndTheBoardIgnoresTheClicks) {
  Load(3);
  ShowSolutionButton& offer = Find<ShowSolutionButton>();
  AdQuestionPanel& question = Find<AdQuestionPanel>();
  // The count of completed loads is taken before the clicks because the scene index cannot reveal
  // a reload of the same level: it would be 3 both before and after.
  const std::uint64_t loads = runtime->scenes().loadsCompleted();

  Click(*offer.button);
  Click(*question.adCancelButton);
  // Sixty frames leave time for a delayed reload to show up, so the checks below do not pass
  // merely by being early.
  Frames(60);
  EXPECT_FALSE(question.IsOpen());
  EXPECT_FALSE(SceneChanged(loads));
  EXPECT_FALSE(game::PlayerPreferences::IsShowSolution());
  EXPECT_TRUE(offer.button->gameObject().activeInHierarchy());
  const engine::Vector3 hero = Find<game::Player>().transform().position();
  EXPECT_EQ(hero, engine::Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(SolutionUnlockUiTest, TheBackKeyAnswersCancel) {
  Load(3);
  AdQuestionPanel& question = Find<AdQuestionPanel>();
  const std::uint64_t loads = runtime->scenes().loadsCompleted();
  Click(*Find<ShowSolutionButton>().button);
  ASSERT_TRUE(question.IsOpen());
  // Press and release go into separate frames, so the key is seen as held for one whole frame.
  input->Frame([] { engine::Input::PressKey(engine::KeyCode::Escape); });
  input->Frame([] { engine::Input::ReleaseKey(engine::KeyCode::Escape); });
  EXPECT_FALSE(question.IsOpen());
  EXPECT_FALSE(game::GameManager::Instance->menuOpen);
  Frames(60);
  EXPECT_FALSE(SceneChanged(loads));
  EXPECT_FALSE(game::PlayerPreferences::IsShowSolution());
}

}  // namespace
