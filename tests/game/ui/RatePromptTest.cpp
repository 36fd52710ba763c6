// The store-rating question: asked two seconds after a level of index 10 or more is cleared, once only,
// by the one manager that outlives every scene change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Animator.h"
#include "game/persistence/RatePromptHook.h"
#include "game/ui/RateManager.h"
#include "tests/game/ui/MenuScenario.h"

namespace {

using game::RateManager;

// Clears levels in a scripted menu scenario and watches whether the rating canvas becomes active.
// The usual path is to load a scene, report a level as cleared through the saved-progress
// singleton, and then run game time so that the delayed question can open. The outcome is read
// from the manager's canvas, the panel's scale, a stored preference, the opened addresses and the
// game manager's menu flag.
class RatePromptTest : public menutest::MenuScenario {
 protected:
  void Clear(int level) { game::PlayerDataSaveLoad::Instance().SetClearedLevel(level); }
  bool Asking() { return RateManager::Instance->canvas()->activeSelf(); }
  // Looks in both the active and the persistent scene, since a scene's copy and the surviving
  // manager can sit in different ones. Objects already marked for destruction may still be listed,
  // so they are left out.
  int Managers() {
    int count = 0;
    for (engine::Scene* scene : {&runtime->scenes().activeScene(), &runtime->scenes().persistentScene()}) {
      for (const auto& object : scene->objects()) {
        count += object->GetComponent<RateManager>() != nullptr && !object->IsMarkedForDestroy() ? 1 : 0;
      }
    }
    return count;
  }
};

TEST_F(RatePromptTest, ClearingLevelNineNeverAsksAndLevelTenAsksTwoSecondsLater) {
  Campaign(12);
  Load(9);
  Clear(9);
  RunSeconds(3.0);
  EXPECT_FALSE(Asking());
  Load(10);
  Clear(10);
  // 1.9 s and then another 0.2 s bracket the delay: still silent at 1.9 s, open by 2.1 s.
  RunSeconds(1.9);
  EXPECT_FALSE(Asking());
  RunSeconds(0.2);
  EXPECT_TRUE(Asking());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(RateManager::RATE_PANEL_OPEN_ONCE), 1);
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("RatePanel"), 1.0f);
}

TEST_F(RatePromptTest, OnceAskedTheQuestionNeverComesBackWhateverTheAnswer) {
  Campaign(12);
  std::vector<std::string> opened;
  engine::Application::SetOpenURLHandler([&opened](const std::string& url) { opened.push_back(url); });
  Load(10);
  Clear(10);
  RunSeconds(2.5);
  Tap("RateButton");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "market://details?id=" + engine::Application::identifier());
  RunSeconds(0.5);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(ScaleX("RatePanel"), 0.0f);
  Load(11);
  Clear(11);
  RunSeconds(3.0);
  EXPECT_FALSE(Asking());
  // The handler holds a reference to the local vector, so it has to go before the vector does.
  engine::Application::SetOpenURLHandler(nullptr);
}

TEST_F(RatePromptTest, NotNowClosesTheQuestionAndItStaysClosed) {
  Campaign(12);
  Load(12);
  Clear(12);
  RunSeconds(2.5);
  ASSERT_TRUE(Asking());
  Tap("RateCloseButton");
  RunSeconds(0.1);
  EXPECT_TRUE(Asking());  // the canvas goes a quarter of a second after the close
  RunSeconds(0.3);
  EXPECT_FALSE(Asking());
  Clear(12);
  RunSeconds(3.0);
  EXPECT_FALSE(Asking());
}

TEST_F(RatePromptTest, WhileTheQuestionShowsTheBoardWaitsAndTheBackKeyAnswersNotNow) {
  Campaign(12);
  Load(10);
  Clear(10);
  RunSeconds(2.5);
  ASSERT_TRUE(Asking());
  EXPECT_TRUE(game::GameManager::Instance->menuOpen);
  Back();
  RunSeconds(0.5);
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(game::GameManager::Instance->menuOpen);
}

TEST_F(RatePromptTest, EveryScenesCopyRemovesItselfAndTheFirstManagerStays) {
  Campaign(3);
  Load(0);
  RateManager* first = RateManager::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(game::RatePromptHook::Instance(), first);
  // Scenes 0 and 1 are each entered twice, so returning to a scene is covered as well as the first
  // visit.
  for (const int scene : {1, 2, 0, 1}) {
    Load(scene);
    Frame();
    EXPECT_EQ(RateManager::Instance, first);
    EXPECT_EQ(Managers(), 1) << scene;
  }
  EXPECT_EQ(&first->gameObject().scene(), &runtime->scenes().persistentScene());
}

}  // namespace
