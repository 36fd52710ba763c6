// Panels by keys: the character information and the rating question take the focus while they are open,
// Return presses their buttons, and the hero does not step under them; the level selection scrolls to the
// focused entry.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Selectable.h"
#include "game/characters/Player.h"
#include "game/turns/GameManager.h"
#include "game/ui/CharacterInfoUI.h"
#include "game/ui/RateManager.h"
#include "tests/game/ui/MenuScenario.h"

namespace {

using engine::KeyCode;

class PanelKeysTest : public menutest::MenuScenario {
 protected:
  void Key(KeyCode key) {
    input->Next([key] { engine::Input::PressKey(key); });
    Frame();
    input->Next([key] { engine::Input::ReleaseKey(key); });
    Frame();
  }
  std::string Focused() {
    const engine::Selectable* widget = events->focusedWidget();
    return widget != nullptr ? widget->gameObject().name() : "none";
  }
  engine::Vector3 HeroAt() { return game::GameManager::Instance->GetPlayer()->transform().position(); }
};

TEST_F(PanelKeysTest, TheCharacterInformationTakesTheKeysUntilItsButtonClosesIt) {
  Campaign(4);
  Load(3);
  game::CharacterInfoUI::Instance->Show(false, game::Character::CharacterClass::Thief);
  RunSeconds(1.0);
  const engine::Vector3 start = HeroAt();
  const KeyCode arrows[] = {KeyCode::Right, KeyCode::Up, KeyCode::Left, KeyCode::Down};
  for (const KeyCode arrow : arrows) {
    Key(arrow);
    RunSeconds(1.0);
    EXPECT_EQ(Focused(), "CloseInfoButton");
    EXPECT_EQ(HeroAt(), start);  // the arrows stay with the panel
  }
  Key(KeyCode::Return);
  RunSeconds(1.0);
  EXPECT_FALSE(Get("CharacterInfoUI").GetComponent<engine::Animator>()->GetBool("Show"));
  EXPECT_EQ(Focused(), "none");  // nothing on the board takes it
  bool moved = false;
  for (const KeyCode arrow : arrows) {
    Key(arrow);
    RunSeconds(1.0);
    moved = moved || HeroAt() != start;
  }
  EXPECT_TRUE(moved);  // the board has its arrows back
}

TEST_F(PanelKeysTest, TheRatingQuestionIsAnsweredByKeys) {
  Campaign(4);
  Load(0);
  game::RateManager::Instance->OpenPanel(0.0f);
  RunSeconds(1.0);
  Key(KeyCode::Down);
  EXPECT_EQ(Focused(), "RateButton");
  Key(KeyCode::Right);
  EXPECT_EQ(Focused(), "RateCloseButton");
  Key(KeyCode::Return);
  RunSeconds(1.0);
  EXPECT_FALSE(game::RateManager::Instance->canvas()->activeSelf());
  // The focus goes on to the main menu's own buttons.
  EXPECT_EQ(Focused(), "ContinueButton");
}

TEST_F(PanelKeysTest, TheLevelSelectionScrollsTheFocusedEntryIntoView) {
  engine::Screen::SetSize(1280, 720);
  Campaign(18);
  game::PlayerDataSaveLoad::Instance().SetClearedLevel(17);
  Load(0);
  Tap("LevelSelectButton");
  RunSeconds(1.0);
  const engine::Rect window = Get("Viewport").GetComponent<engine::RectTransform>()->GetScreenRect();
  bool scrolled = false;
  for (int i = 0; i < 8; ++i) {
    Key(KeyCode::Down);
    const engine::Selectable* focused = events->focusedWidget();
    ASSERT_NE(focused, nullptr);
    const engine::Rect r = focused->GetComponent<engine::RectTransform>()->GetScreenRect();
    if (focused->gameObject().name() == "levelButton") {
      EXPECT_GE(r.yMin(), window.yMin() - 1.0f) << i;
      EXPECT_LE(r.yMax(), window.yMax() + 1.0f) << i;
    }
    scrolled = scrolled || Get("LevelGrid").GetComponent<engine::RectTransform>()->anchoredPosition.y > 0.0f;
  }
  EXPECT_TRUE(scrolled);
  // And back up to the top.
  for (int i = 0; i < 8; ++i) {
    Key(KeyCode::Up);
  }
  EXPECT_NEAR(Get("LevelGrid").GetComponent<engine::RectTransform>()->anchoredPosition.y, 0.0f, 0.5f);
}

}  // namespace
