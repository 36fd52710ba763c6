// The words of a hero's death.
#include "game/ui/DeathWords.h"

#include "game/ui/KillRules.h"

namespace game {
namespace {
using Class = Character::CharacterClass;

// The weapon an enemy of that class kills with, near or far.
const char* Weapon(Class enemy, bool melee) {
  switch (enemy) {
    case Class::Knight:
      return "sword";
    case Class::Thief:
      return melee ? "knife" : "thrown dagger";
    case Class::Wizard:
      return melee ? "staff" : "magic bolt";
  }
  return "blow";
}
}  // namespace

std::string DeathWords::Killed(Class enemy, Class hero, bool melee) {
  return "Your " + KillRules::ClassName(hero, false) + " was struck down by the enemy " +
         KillRules::ClassName(enemy, false) + "'s " + Weapon(enemy, melee) +
         (melee ? " from the next tile." : " from two tiles away.");
}

std::string DeathWords::Fell(Class hero) {
  return "Your " + KillRules::ClassName(hero, false) + " fell with the crumbling floor.";
}

}  // namespace game
