// The marker a level places on a character that is new to the player: it draws attention to that
// character until the information about it has been seen.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/characters/Character.h"

namespace engine {
class Animator;
}

namespace game {

// Its object carries the tag "NewCharacterInfo"; the turn controller switches it off once the page it
// announces has been offered.
class NewCharacterInfoManager : public engine::Component {
 public:
  static constexpr std::string_view kTag = "NewCharacterInfo";

  // Scene data.
  bool isPlayer = false;
  Character::CharacterClass characterClass = Character::CharacterClass::Knight;
  engine::Animator* characterLocator = nullptr;

  // Switches itself off when its information has been seen, else shows the marker's "Active" animation.
  void Start() override;
};

}  // namespace game
