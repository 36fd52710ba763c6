// The in-level menu as a player meets it: opening and closing with the board blocked until it is shut,
// the controls that close it by themselves, the toggles' stored choices, the game speed carried into the
// next level, the rules panel and the back key, retry and the way back to the main menu.
#include <gtest/gtest.h>

#include "engine/scene/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/LevelMenuManager.h"
#include "tests/game/ui/MenuScenario.h"

namespace {

using game::GameManager;
using game::PlayerPreferences;

class LevelMenuTest : public menutest::MenuScenario {
 protected:
  void OpenMenu() {
    Tap("MenuButton");
    RunSeconds(0.5);
    ASSERT_EQ(ScaleX("LevelMenu"), 1.0f);
  }
  void ClearLevel() {
    for (const float x : {1.0f, 2.0f}) {
      GameManager::Instance->ResetTargetDestination();
      GameManager::Instance->MovePlayer(engine::Vector3(x, 0.0f, 0.0f));
      RunSeconds(1.0);
    }
    ASSERT_TRUE(GameManager::Instance->levelCleared);
  }
  engine::Toggle& ToggleNamed(const std::string& name) { return *Get(name).GetComponent<engine::Toggle>(); }
};

TEST_F(LevelMenuTest, TheMenuOpensClosesAndBlocksTheBoardUntilItsHideHasEnded) {
  Campaign(3);
  Load(1);
  EXPECT_FALSE(Get("LevelMenu").activeSelf());
  EXPECT_EQ(ScaleX("LevelMenu"), 0.0f);
  OpenMenu();
  EXPECT_TRUE(GameManager::Instance->menuOpen);
  // A tap outside the menu closes it; until the hide has ended the board stays blocked.
  TapAt({3.0f, 3.0f});
  EXPECT_TRUE(GameManager::Instance->menuOpen);
  EXPECT_LT(ScaleX("LevelMenu"), 1.0f);
  RunSeconds(0.5);
  EXPECT_FALSE(GameManager::Instance->menuOpen);
  EXPECT_FALSE(Get("LevelMenu").activeSelf());
  EXPECT_EQ(ScaleX("LevelMenu"), 0.0f);
  // The menu button toggles it, and the back key closes it too.
  OpenMenu();
  Tap("MenuButton");
  RunSeconds(0.5);
  EXPECT_FALSE(GameManager::Instance->menuOpen);
  OpenMenu();
  Back();
  RunSeconds(0.5);
  EXPECT_FALSE(Get("LevelMenu").activeSelf());
}

TEST_F(LevelMenuTest, WhileTheMenuAnimatesItsButtonDoesNothing) {
  Campaign(3);
  Load(1);
  Tap("MenuButton");
  const float opening = ScaleX("LevelMenu");
  ASSERT_GT(opening, 0.0f);
  ASSERT_LT(opening, 1.0f);
  auto& animator = *Get("LevelMenu").GetComponent<engine::Animator>();
  Tap("MenuButton");
  EXPECT_EQ(animator.TriggerSetCount("Hide"), 0);
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("LevelMenu"), 1.0f);
}

TEST_F(LevelMenuTest, AnOpenMenuClosesItselfWhenTheLevelIsClearedAndTheButtonThenStaysDead) {
  Campaign(3);
  Load(1);
  OpenMenu();
  GameManager::Instance->menuOpen = false;  // let the level be played to its end under the open menu
  ClearLevel();
  RunSeconds(0.5);
  EXPECT_FALSE(Get("LevelMenu").activeSelf());
  Tap("MenuButton");
  EXPECT_FALSE(Get("LevelMenu").activeSelf());
}

TEST_F(LevelMenuTest, AfterTheHerosDeathTheMenuButtonDoesNothing) {
  Campaign(3);
  Load(1);
  GameManager::Instance->PlayerDied();
  Tap("MenuButton");
  RunSeconds(0.5);
  EXPECT_FALSE(Get("LevelMenu").activeSelf());
  EXPECT_FALSE(GameManager::Instance->menuOpen);
}

TEST_F(LevelMenuTest, EnteringALevelShowsTheStoredChoicesWithoutWritingThem) {
  Campaign(3);
  PlayerPreferences::SetMusicEnabled(false);
  Load(1);
  EXPECT_FALSE(ToggleNamed("MusicToggle").isOn());
  EXPECT_TRUE(ToggleNamed("SoundFXToggle").isOn());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPreferences::MUSIC_DISABLED), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPreferences::FX_DISABLED));
  // A player's own change is stored.
  OpenMenu();
  Tap("SoundFXToggle");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPreferences::FX_DISABLED), 1);
  Tap("MusicToggle");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPreferences::MUSIC_DISABLED), 0);
  Tap("ShowCharacterInfoToggle");
  EXPECT_FALSE(PlayerPreferences::IsShowCharacterInfo());
}

TEST_F(LevelMenuTest, TheSpeedSliderCarriesItsSpeedIntoTheNextLevelAndTheMainMenuResetsIt) {
  Campaign(3);
  Load(1);
  OpenMenu();
  const engine::Rect track = Get("GameSpeedSlider").GetComponent<engine::RectTransform>()->GetScreenRect();
  // A tap at the far end of the track: the fastest speed, at once.
  TapAt({track.xMax() - 1.0f, track.center().y});
  auto& slider = *Get("GameSpeedSlider").GetComponent<engine::Slider>();
  EXPECT_NEAR(slider.value(), 3.0f, 0.02f);
  EXPECT_EQ(GameManager::GameSpeedMultiplier, slider.value());
  const float chosen = slider.value();
  Load(2);
  EXPECT_EQ(GameManager::GameSpeedMultiplier, chosen);
  EXPECT_EQ(Get("GameSpeedSlider").GetComponent<engine::Slider>()->value(), chosen);
  Load(0);
  EXPECT_EQ(GameManager::GameSpeedMultiplier, 1.0f);
}

TEST_F(LevelMenuTest, WithTheRulesShownTheBackKeyClosesOnlyTheRules) {
  Campaign(3);
  Load(1);
  OpenMenu();
  Tap("GameRulesButton");
  RunSeconds(0.5);
  EXPECT_TRUE(Active("Content"));
  EXPECT_EQ(ScaleX("gameRulesPanel"), 1.0f);
  // A tap outside the menu is no longer the menu's while the rules are displayed.
  TapAt({3.0f, 3.0f});
  Back();
  RunSeconds(0.5);
  EXPECT_FALSE(Active("Content"));
  EXPECT_EQ(ScaleX("gameRulesPanel"), 0.0f);
  EXPECT_EQ(ScaleX("LevelMenu"), 1.0f);
  EXPECT_TRUE(GameManager::Instance->menuOpen);
  // The rules' own close button does the same.
  Tap("GameRulesButton");
  RunSeconds(0.5);
  Tap("GameRulesCloseButton");
  RunSeconds(0.5);
  EXPECT_FALSE(Active("Content"));
  EXPECT_EQ(ScaleX("LevelMenu"), 1.0f);
}

TEST_F(LevelMenuTest, RetryReloadsTheLevelWithoutItsIntroAndMainMenuGoesBack) {
  Campaign(3);
  Load(2);
  OpenMenu();
  Tap("RetryButton");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].buildIndex, 2);
  EXPECT_FLOAT_EQ(loads[0].timeToLoadLevel, 0.25f);
  EXPECT_FALSE(GameManager::DoLevelIntro);
  RunSeconds(0.5);
  OpenMenu();
  Tap("MainMenuButton");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].buildIndex, 0);
}

TEST_F(LevelMenuTest, TheRulesTurnPageByPageAndOpenOnTheFirst) {
  Campaign(3);
  Load(1);
  OpenMenu();
  Tap("GameRulesButton");
  RunSeconds(0.5);
  const auto shownPage = [this] {
    int shown = 0;
    for (int page = 1; page <= 5; ++page) {
      if (Active("RulesPage" + std::to_string(page))) {
        EXPECT_EQ(shown, 0) << "two pages at once";
        shown = page;
      }
    }
    return shown;
  };
  const auto interactable = [this](const char* name) {
    return Get(name).GetComponent<engine::Selectable>()->IsInteractable();
  };
  EXPECT_EQ(shownPage(), 1);
  EXPECT_FALSE(interactable("GameRulesPreviousButton"));
  for (int page = 2; page <= 5; ++page) {
    Tap("GameRulesNextButton");
    EXPECT_EQ(shownPage(), page);
  }
  EXPECT_FALSE(interactable("GameRulesNextButton"));
  Tap("GameRulesNextButton");  // nothing beyond the last page
  EXPECT_EQ(shownPage(), 5);
  Tap("GameRulesPreviousButton");
  EXPECT_EQ(shownPage(), 4);
  EXPECT_TRUE(interactable("GameRulesNextButton"));
  // Closed and opened again, they start over.
  Tap("GameRulesCloseButton");
  RunSeconds(0.5);
  Tap("GameRulesButton");
  RunSeconds(0.5);
  EXPECT_EQ(shownPage(), 1);
}

}  // namespace
