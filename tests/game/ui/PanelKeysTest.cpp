// The panels a level and the whole game raise over the board, by keys: the character information and the
// rating question take the focus while they are open, Return presses their buttons, and the hero does not
// step under them.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
