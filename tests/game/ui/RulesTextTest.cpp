// The rules and information texts read who kills whom from the characters themselves.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/content/LevelUiBuilder.h"
#include "game/content/RulesPages.h"
#include "game/ui/KillRules.h"

namespace {

using Class = game::Character::CharacterClass;
using game::KillRules;

// Checks the kill answers with a runtime alive but no scene loaded, first pair by pair, then as
// the worded lists that sentences are made of.
TEST(RulesTextTest, TheAnswersAreTheCharactersOwn) {
  engine::Runtime runtime;
  struct Case {
    Class attacker;
    Class victim;
    int distance;
    bool kills;
  };
  // Distance matters per pair, not only per attacker: a Thief kills a Wizard at 2 but a Knight
  // only at 1, while a Wizard kills a Knight at 2 and not at 1.
  const Case cases[] = {
      {Class::Knight, Class::Knight, 1, true},  {Class::Knight, Class::Wizard, 1, true},
      {Class::Knight, Class::Thief, 2, false},  {Class::Thief, Class::Knight, 1, true},
      {Class::Thief, Class::Knight, 2, false},  {Class::Thief, Class::Wizard, 2, true},
      {Class::Wizard, Class::Knight, 1, false}, {Class::Wizard, Class::Knight, 2, true},
      {Class::Wizard, Class::Thief, 2, true},   {Class::Knight, Class::Knight, 3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KillRules::CanKill(c.attacker, c.victim, c.distance), c.kills)
        << KillRules::ClassName(c.attacker, false) << " vs " << KillRules::ClassName(c.victim, false) << " at "
        << c.distance;
  }
  // An empty list must still yield a word, so that a sentence built on it stays whole.
  EXPECT_EQ(KillRules::ClassList(Class::Wizard, 1), "nobody");
  EXPECT_EQ(KillRules::ClassList(Class::Wizard, 2), "Knights, Thieves and Wizards");
}

TEST(RulesTextTest, TheRulesAndPagesSayWhatTheCharactersDo) {
  engine::Runtime runtime;
  std::string rules;
  for (const game::RulesPages::Page& page : game::RulesPages::Pages()) {
    for (const game::RulesPages::Row& row : page.rows) {
      // The newline keeps a phrase from matching across two rows; which page or row holds it does
      // not matter.
      rules += row.text + "\n";
    }
  }
  EXPECT_NE(rules.find("Wizards kill nobody next to them, and Knights, Thieves and Wizards two tiles away"),
            std::string::npos)
      << rules;
  // The full stop belongs to the check: a Knight's sentence must end without a clause for two
  // tiles, as a Knight fails at distance 2.
  EXPECT_NE(rules.find("Knights kill Knights, Thieves and Wizards next to them."), std::string::npos) << rules;
  EXPECT_NE(rules.find("Thieves kill Knights, Thieves and Wizards next to them, and Thieves and Wizards two tiles away"),
            std::string::npos)
      << rules;
  const std::string knight = game::LevelUiBuilder::CharacterInfoText(static_cast<int>(Class::Knight));
  EXPECT_NE(knight.find("cannot attack from a distance"), std::string::npos) << knight;
}

}  // namespace
