// The character information panel: from the third level on and while the option is on, its page of the
// class the player asks about, the seen flags in their fixed order, the new-character marker, and the
// in-level menu closing it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Animator.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/CharacterInfoUI.h"
#include "game/ui/NewCharacterInfoManager.h"
#include "tests/game/ui/MenuScenario.h"

namespace {

using Class = game::Character::CharacterClass;
using game::CharacterInfoUI;
using game::PlayerPreferences;

// Tests call Campaign, then Load, then drive the panel through Show or player input. They judge it
// by its Animator flag, the pages' active state, the stored seen flags and the drawn scale.
class CharacterInfoTest : public menutest::MenuScenario {
 protected:
  // A copy of the fixture level whose enemy Thief is new to the player.
  std::string LevelWithNewThief() {
    const std::string file = (dataDir / "new-thief.json").string();
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before its path is returned.
    std::ofstream(file) << R"({"title": "New Thief",
      "waypoints": [{"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]}, {"id": "goal", "at": [2, 0, 0], "goal": true},
                    {"id": "lane0", "at": [0, 0, 2]}, {"id": "lane1", "at": [1, 0, 2]}],
      "links": "adjacent",
      "heroes": [{"class": "Knight", "at": "a", "facing": "Right"}],
      "enemies": [{"class": "Thief", "at": "lane0", "facing": "Right", "behavior": "StraightLine"}],
      "newCharacter": {"isPlayer": false, "class": "Thief"}})";
    return file;
  }
  CharacterInfoUI& panel() { return *CharacterInfoUI::Instance; }
  // Reads the Animator's flag, which changes as soon as the panel is told to show or hide. ScaleX
  // follows the animation instead, so tests run time before checking it.
  bool Shown() { return Get("CharacterInfoUI").GetComponent<engine::Animator>()->GetBool("Show"); }
  struct Seen {
    bool player, knight, thief, wizard;
    bool operator==(const Seen&) const = default;
  };
  static Seen Flags() {
    // Aggregate initialisation goes by position and all four members are bool, so a swapped pair
    // would still compile. Keep this order the same as in Seen.
    return {PlayerPreferences::IsPlayerInfoSeen(), PlayerPreferences::IsEnemyKnightInfoSeen(),
            PlayerPreferences::IsEnemyThiefInfoSeen(), PlayerPreferences::IsEnemyWizardInfoSeen()};
  }
};

TEST_F(CharacterInfoTest, TheFirstTwoLevelsAndTheSwitchedOffOptionShowNothingAndRecordNothing) {
  Campaign(4);
  for (const int scene : {1, 2}) {
    Load(scene);
    panel().Show(true, Class::Knight);
    panel().Show(false, Class::Thief);
    EXPECT_FALSE(Shown()) << scene;
  }
  // Set before level three is loaded. There the level number no longer holds the panel back, so
  // only the option can explain that nothing shows.
  PlayerPreferences::SetShowCharacterInfo(false);
  Load(3);
  panel().Show(false, Class::Thief);
  EXPECT_FALSE(Shown());
  // One check covers all five Show calls, two in each of the first two levels and one here. The
  // extra parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(Flags(), (Seen{false, false, false, false}));
}

TEST_F(CharacterInfoTest, EnemyPagesSetTheKnightThenThiefThenWizardFlagWhateverTheClassShown) {
  Campaign(4);
  Load(3);
  struct Step {
    bool isPlayer;
    Class shown;
    Seen after;
  };
  // The flags build up from step to step, so the order matters. The first enemy page shows the
  // Thief yet sets the knight flag, the second sets the thief flag, the player's page touches only
  // the player flag, and the next enemy page sets the wizard flag though it shows the Knight. The
  // last step finds nothing left to set.
  const Step steps[] = {
      {false, Class::Thief, {false, true, false, false}},
      {false, Class::Thief, {false, true, true, false}},
      {true, Class::Wizard, {true, true, true, false}},
      {false, Class::Knight, {true, true, true, true}},
      {false, Class::Wizard, {true, true, true, true}},
  };
  for (const Step& step : steps) {
    panel().Show(step.isPlayer, step.shown);
    EXPECT_EQ(Flags(), step.after);
    EXPECT_TRUE(Shown());
    // Exactly the page of the class asked about.
    EXPECT_EQ(Get("knightInfoPanel").activeSelf(), step.shown == Class::Knight);
    EXPECT_EQ(Get("thiefInfoPanel").activeSelf(), step.shown == Class::Thief);
    EXPECT_EQ(Get("wizardInfoPanel").activeSelf(), step.shown == Class::Wizard);
  }
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("CharacterInfoUI"), 1.0f);
  Tap("CloseInfoButton");
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("CharacterInfoUI"), 0.0f);
}

TEST_F(CharacterInfoTest, TappingTheOwnHeroInTheThirdLevelShowsHisPage) {
  Campaign(4);
  Load(3);
  // Gives the move order directly, without pointer input. The expected page relies on the level's
  // hero being a Knight at the origin.
  game::GameManager::Instance->MovePlayer(engine::Vector3(0.0f));
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Get("knightInfoPanel").activeSelf());
  EXPECT_TRUE(PlayerPreferences::IsPlayerInfoSeen());
}

TEST_F(CharacterInfoTest, TheBackKeyClosesAShownPage) {
  Campaign(4);
  Load(3);
  panel().Show(false, Class::Wizard);
  RunSeconds(0.5);
  Back();
  // Checked before any time runs: the key clears the flag at once, and the scale reaches zero only
  // after the animation.
  EXPECT_FALSE(Shown());
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("CharacterInfoUI"), 0.0f);
}

TEST_F(CharacterInfoTest, OpeningTheMenuHidesThePanel) {
  Campaign(4);
  Load(3);
  panel().Show(false, Class::Knight);
  RunSeconds(0.5);
  // The corner buttons are put away under the panel; the menu key still opens the menu.
  EXPECT_FALSE(Active("MenuButton"));
  Key(engine::KeyCode::M);
  EXPECT_FALSE(Shown());
  RunSeconds(0.5);
  EXPECT_EQ(ScaleX("CharacterInfoUI"), 0.0f);
}

TEST_F(CharacterInfoTest, TheNewCharacterMarkerShowsUntilItsPageOrEveryEnemyPageHasBeenSeen) {
  const std::string file = LevelWithNewThief();
  Campaign(4, file);
  Load(3);
  engine::GameObject* marker = Find("NewCharacterInfo");
  // A fatal check, because the lines below dereference the pointer.
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->tag(), "NewCharacterInfo");
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(marker->GetComponent<game::NewCharacterInfoManager>()->characterLocator->GetBool("Active"));
  // It stands on the Thief.
  EXPECT_NE(marker->ParentObject()->GetComponent<game::BasicEnemy>(), nullptr);
  PlayerPreferences::SetEnemyThiefInfoSeen();
  Load(3);
  // Looked up again after the reload, not through the pointer taken from the earlier load.
  EXPECT_FALSE(Get("NewCharacterInfo").activeSelf());
  PlayerPreferences::SetEnemyWizardInfoSeen();
  Load(3);
  EXPECT_FALSE(Get("NewCharacterInfo").activeSelf());
}

TEST_F(CharacterInfoTest, OnceTheWizardFlagIsSetEveryMarkerSwitchesItselfOff) {
  const std::string file = LevelWithNewThief();
  Campaign(4, file);
  // Only the wizard flag is set here, so the marker's absence can't come from the Thief's own
  // flag, which the test above had already set.
  PlayerPreferences::SetEnemyWizardInfoSeen();
  Load(3);
  EXPECT_FALSE(Get("NewCharacterInfo").activeSelf());
}

}  // namespace
