// The main menu as a player meets it: the start button's label and target, which levels the selection
// opens, the quit question and the back key, and panels that ignore the player while they animate.
#include <gtest/gtest.h>

#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/CampaignEndSummary.h"
#include "game/ui/LevelSelectionPanel.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/ScrollArea.h"
#include "tests/game/ui/MenuScenario.h"

namespace {

using game::LevelSelectionPanel;
using game::MainMenuManager;

class MainMenuTest : public menutest::MenuScenario {
 protected:
  void ClearLevelsUpTo(int last) {
    for (int level = 1; level <= last; ++level) {
      game::PlayerDataSaveLoad::Instance().SetClearedLevel(level);
    }
  }
  MainMenuManager& menu() { return *Get("MainMenuManager").GetComponent<MainMenuManager>(); }
  std::string Label() { return Get("newGameContinueText").GetComponent<engine::Text>()->text(); }
  // Opens the level selection and lets its animation end.
  void OpenLevelSelection() {
    Tap("LevelSelectButton");
    RunSeconds(0.5);
    ASSERT_EQ(ScaleX("levelSelectPanel"), 1.0f);
  }
  LevelSelectionPanel& Entry(int level) {
    return *Get("Level " + std::to_string(level)).GetComponent<LevelSelectionPanel>();
  }
};

TEST_F(MainMenuTest, AFreshSaveStartsANewGameAtTheFirstLevelWithItsIntro) {
  Campaign(8);
  Load(0);
  EXPECT_EQ(Label(), "New Game");
  Tap("ContinueButton");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].buildIndex, 1);
  EXPECT_FLOAT_EQ(loads[0].timeToLoadLevel, 0.25f);
  EXPECT_TRUE(game::GameManager::DoLevelIntro);
  OpenLevelSelection();
  for (int level = 1; level <= 8; ++level) {
    EXPECT_EQ(Entry(level).levelButton->gameObject().activeSelf(), level <= 2) << level;
  }
}

TEST_F(MainMenuTest, AfterLevelFiveTheMenuContinuesAtSixAndOpensUpToSeven) {
  Campaign(8);
  ClearLevelsUpTo(5);
  Load(0);
  EXPECT_EQ(Label(), "Continue");
  OpenLevelSelection();
  for (int level = 1; level <= 8; ++level) {
    EXPECT_EQ(Entry(level).levelButton->gameObject().activeSelf(), level <= 7) << level;
  }
  const engine::Color gold = LevelSelectionPanel::kClearedGold;
  const engine::Color grey = LevelSelectionPanel::kLockedGrey;
  const engine::Color white = LevelSelectionPanel::kWhite;
  EXPECT_EQ(Entry(5).levelImageBackground->color, gold);
  EXPECT_EQ(Entry(5).levelTitleText->color, gold);
  EXPECT_EQ(Entry(6).levelImageBackground->color, white);
  EXPECT_EQ(Entry(8).levelImageBackground->color, grey);
  EXPECT_EQ(Entry(8).levelImage->color, grey);
  EXPECT_EQ(Entry(7).levelImage->color, white);
  // The selection's own entry starts its level; the start button goes on after the last cleared one.
  Tap("Level 7");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].buildIndex, 7);
  Back();
  RunSeconds(0.5);
  Tap("ContinueButton");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].buildIndex, 6);
}

TEST_F(MainMenuTest, WithTheLastLevelClearedTheStartButtonReplaysIt) {
  for (const int cleared : {4, 6}) {
    SCOPED_TRACE(cleared);
    // 6: a save from a longer campaign than this one.
    loads.clear();
    Campaign(cleared == 4 ? 4 : 6);
    ClearLevelsUpTo(cleared);
    Campaign(4);
    Load(0);
    Tap("ContinueButton");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].buildIndex, 4);
  }
}

TEST_F(MainMenuTest, TheOptionsPanelClosesWithItsButtonOrTheBackKeyWithoutAskingToQuit) {
  Campaign(3);
  Load(0);
  Tap("OptionsButton");
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("optionPanel"), 1.0f);
  Back();
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("optionPanel"), 0.0f);
  EXPECT_FALSE(Get("gameQuitPanel").activeSelf());
  Tap("OptionsButton");
  RunSeconds(0.5);
  Tap("MusicToggle");
  EXPECT_FALSE(game::PlayerPreferences::IsMusicEnabled());
  Tap("OptionsCloseButton");
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("optionPanel"), 0.0f);
}

TEST_F(MainMenuTest, TheBackKeyOpensHidesAndReopensTheQuitQuestion) {
  Campaign(3);
  Load(0);
  EXPECT_FALSE(Get("gameQuitPanel").activeSelf());
  Back();
  EXPECT_TRUE(Get("gameQuitPanel").activeSelf());
  // While it opens the key does nothing.
  engine::Animator& animator = *Get("gameQuitPanel").GetComponent<engine::Animator>();
  ASSERT_GT(ScaleX("gameQuitPanel"), 0.0f);
  ASSERT_LT(ScaleX("gameQuitPanel"), 1.0f);
  Back();
  EXPECT_EQ(animator.TriggerSetCount("Hide"), 0);
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("gameQuitPanel"), 1.0f);
  Back();
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("gameQuitPanel"), 0.0f);
  EXPECT_TRUE(Get("gameQuitPanel").activeSelf());
  Back();
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("gameQuitPanel"), 1.0f);
  // The question's answers: stay closes it, quit asks the application to quit.
  engine::Application::ResetQuit();
  Tap("QuitNoButton");
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("gameQuitPanel"), 0.0f);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  Tap("QuitButton");
  RunSeconds(0.5);
  Tap("QuitYesButton");
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  engine::Application::ResetQuit();
}

TEST_F(MainMenuTest, TheBackKeyClosesTheLevelSelectionBeforeTheQuitQuestionCanOpen) {
  Campaign(3);
  Load(0);
  OpenLevelSelection();
  Back();
  EXPECT_FALSE(Get("gameQuitPanel").activeSelf());
  // Still closing: the key is ignored, the quit question stays shut.
  Back();
  EXPECT_FALSE(Get("gameQuitPanel").activeSelf());
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("levelSelectPanel"), 0.0f);
  Back();
  EXPECT_TRUE(Get("gameQuitPanel").activeSelf());
}

TEST_F(MainMenuTest, ATapOutsideTheQuitQuestionClosesItAndATapInsideDoesNot) {
  Campaign(3);
  Load(0);
  Back();
  RunSeconds(0.5);
  Tap("QuitQuestion");
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("gameQuitPanel"), 1.0f);
  TapAt({2.0f, 2.0f});
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("gameQuitPanel"), 0.0f);
}

TEST_F(MainMenuTest, TheStartAndSelectionButtonsWaitForTheOpenPanelsToBeHidden) {
  Campaign(3);
  Load(0);
  Back();
  RunSeconds(0.5);
  // The quit question is open and covers only part of the menu; the buttons beside it do nothing.
  menu().ContinueGame();
  menu().ToggleLevelSelect();
  EXPECT_TRUE(loads.empty());
  EXPECT_FALSE(Get("levelSelectPanel").activeSelf());
  Back();
  Frame();
  // Closing, not hidden yet.
  menu().ContinueGame();
  EXPECT_TRUE(loads.empty());
  RunSeconds(0.5);
  menu().ContinueGame();
  EXPECT_EQ(loads.size(), 1u);
}

TEST_F(MainMenuTest, TheSelectionOpensAgainAtTheTopOfItsList) {
  Campaign(24);
  Load(0);
  OpenLevelSelection();
  auto& grid = *Get("LevelGrid").GetComponent<engine::RectTransform>();
  // Twenty-four entries do not fit: the list scrolls.
  auto& scroll = *Get("Viewport").GetComponent<game::ScrollArea>();
  ASSERT_GT(scroll.MaxOffset(), 100.0f);
  grid.anchoredPosition.y = 100.0f;
  Back();
  RunSeconds(0.5);
  ASSERT_EQ(grid.anchoredPosition.y, 100.0f);
  Tap("LevelSelectButton");
  EXPECT_EQ(grid.anchoredPosition.y, 0.0f);
}

TEST_F(MainMenuTest, TheLevelListScrollsWithTheWheelAndWithADragThatStartsNoLevel) {
  Campaign(24);
  Load(0);
  OpenLevelSelection();
  auto& scroll = *Get("Viewport").GetComponent<game::ScrollArea>();
  const engine::Vector2 centre = Get("Viewport").GetComponent<engine::RectTransform>()->GetScreenRect().center();
  input->Next([centre] {
    engine::Input::SetMousePosition(centre);
    engine::Input::AddScroll({0.0f, -1.0f});
  });
  Frame();
  EXPECT_EQ(scroll.offset(), game::ScrollArea::kWheelStepUnits);
  // A drag that starts on an entry moves the list up with the pointer and never starts that level.
  const engine::Vector2 start = Get("Level 1").GetComponent<engine::RectTransform>()->GetScreenRect().center();
  input->Next([start] {
    engine::Input::SetMousePosition(start);
    engine::Input::PressMouseButton(0);
  });
  Frame();
  for (int i = 1; i <= 5; ++i) {
    input->Next([start, i] { engine::Input::SetMousePosition(start + engine::Vector2(0.0f, 10.0f * static_cast<float>(i))); });
    Frame();
  }
  input->Next([] { engine::Input::ReleaseMouseButton(0); });
  Frame();
  EXPECT_GT(scroll.offset(), game::ScrollArea::kWheelStepUnits);
  EXPECT_TRUE(loads.empty());
  // The wheel never scrolls past the end.
  input->Next([centre] {
    engine::Input::SetMousePosition(centre);
    engine::Input::AddScroll({0.0f, -100.0f});
  });
  Frame();
  EXPECT_EQ(scroll.offset(), scroll.MaxOffset());
}

// Scrolled by half a row, the list's window cuts the first row at its top edge: the entries there still
// show, cut at the edge, and start their level from the part inside the window but not from the part
// above it.
TEST_F(MainMenuTest, AnEntryCutByTheListsEdgeShowsItsPartInsideAndTakesTapsOnlyThere) {
  Campaign(24);
  Load(0);
  OpenLevelSelection();
  auto& scroll = *Get("Viewport").GetComponent<game::ScrollArea>();
  const engine::Rect window = Get("Viewport").GetComponent<engine::RectTransform>()->GetScreenRect();
  const engine::Rect before = Get("Level 1").GetComponent<engine::RectTransform>()->GetScreenRect();
  const float pixelsPerUnit = window.height / Get("Viewport").GetComponent<engine::RectTransform>()->rect().height;
  scroll.SetOffset(before.height * 0.5f / pixelsPerUnit);
  Frame();
  const engine::Rect entry = Get("Level 1").GetComponent<engine::RectTransform>()->GetScreenRect();
  ASSERT_LT(entry.yMin(), window.yMax());
  ASSERT_GT(entry.yMax(), window.yMax()) << "the first row should stand across the window's top edge";
  EXPECT_EQ(Get("Title").GetComponent<engine::Text>()->GetAlpha(), 1.0f) << "the first entry's title";
  EXPECT_EQ(Get("Level 1").GetComponent<engine::Image>()->GetAlpha(), 1.0f);

  TapAt({entry.center().x, (window.yMax() + entry.yMax()) * 0.5f});
  RunSeconds(0.5);
  EXPECT_TRUE(loads.empty()) << "a tap above the window";
  TapAt({entry.center().x, (window.yMax() + entry.yMin()) * 0.5f});
  RunSeconds(0.5);
  ASSERT_EQ(loads.size(), 1u) << "a tap on the part inside";
  EXPECT_EQ(loads[0].buildIndex, 1);
}

TEST_F(MainMenuTest, EnteringTheMenuResetsTheGameSpeedAndTellsOfACompletedCampaign) {
  Campaign(3);
  game::GameManager::GameSpeedMultiplier = 2.5f;
  Load(0);
  EXPECT_EQ(game::GameManager::GameSpeedMultiplier, 1.0f);
  EXPECT_FALSE(Active("CampaignComplete"));
  game::MainMenuManager::campaignJustCompleted = true;
  Load(0);
  EXPECT_TRUE(Active("CampaignComplete"));
  // Told once.
  Load(0);
  EXPECT_FALSE(Active("CampaignComplete"));
}

// The end screen's par line at its ends: none at par, and every level (the cleared line's ends are the
// replay test's).
TEST(CampaignEndSummaryTest, TheParLineSaysWhenEveryLevelIsClearedAtPar) {
  EXPECT_EQ(game::CampaignEndSummary::ParLine(0, 50), "Cleared at par: 0 of 50 levels.");
  EXPECT_EQ(game::CampaignEndSummary::ParLine(49, 50), "Cleared at par: 49 of 50 levels.");
  EXPECT_EQ(game::CampaignEndSummary::ParLine(50, 50), "Every level cleared at par!");
  EXPECT_EQ(game::CampaignEndSummary::ParLine(0, 0), "Cleared at par: 0 of 0 levels.");
}

}  // namespace
