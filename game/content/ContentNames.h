// The names that level files and reports use for classes, behaviours, directions and colours.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Types.h"
#include "game/board/Behavior.h"
#include "game/board/Direction.h"
#include "game/characters/Character.h"

namespace game {

class ContentNames {
 public:
  static std::string_view ClassName(Character::CharacterClass characterClass);
  static std::optional<Character::CharacterClass> ClassFromName(std::string_view name);
  static std::string_view BehaviorName(Behavior behavior);
  static std::optional<Behavior> BehaviorFromName(std::string_view name);
  static std::string_view DirectionName(Direction direction);
  static std::optional<Direction> DirectionFromName(std::string_view name);
  // A palette entry: "#RRGGBB" or "#RRGGBBAA", hex digits in either case.
  static std::optional<engine::Color> ColorFromName(std::string_view text);

  // Model and sprite names spell a class or behaviour in lower case: "hero.knight", "behavior.dontmove".
  static std::string Lower(std::string_view name);

  // "\"Knight\", \"Thief\" or \"Wizard\"": the choices a message offers.
  static std::string ClassChoices();
  static std::string BehaviorChoices(bool includePlayedByHuman);
  static std::string DirectionChoices();
};

}  // namespace game
