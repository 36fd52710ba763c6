// What the game says when a hero dies: which enemy killed it and how, or what it fell through.
#pragma once

#include <string>

#include "game/characters/Character.h"

namespace game {

class DeathWords {
 public:
  // "Your knight was struck down by the enemy thief's knife from the next tile.", or from two tiles away
  // for a thrown dagger or a wizard's bolt (`melee` false).
  static std::string Killed(Character::CharacterClass enemy, Character::CharacterClass hero, bool melee);
  // "Your knight fell with the crumbling floor."
  static std::string Fell(Character::CharacterClass hero);
};

}  // namespace game
