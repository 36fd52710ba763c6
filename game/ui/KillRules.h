// Who can kill whom, and from how far, as the game's own kill rules answer it: the rules and
// information texts ask real characters on a small board instead of keeping a second copy of the table.
#pragma once

#include <string>

#include "game/characters/Character.h"

namespace game {

class KillRules {
 public:
  // Whether a character of class `attacker` can kill one of class `victim` standing `distance` whole
  // units away (1 = on the next linked waypoint, 2 = one waypoint between them).
  static bool CanKill(Character::CharacterClass attacker, Character::CharacterClass victim, int distance);
  // "Knights and Thieves" and the like; "nobody" for an empty set.
  static std::string ClassList(Character::CharacterClass attacker, int distance);
  static std::string ClassName(Character::CharacterClass characterClass, bool plural);
};

}  // namespace game
