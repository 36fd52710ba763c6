// Name tables of the content files.
#include "game/content/ContentNames.h"

#include <array>
#include <utility>

#include "game/board/DirectionUtils.h"

namespace game {
namespace {
using Class = Character::CharacterClass;

// Translates between enum values and the words used in content files. One table per enum is
// searched in both directions and also feeds the choices offered in messages, so each spelling is
// stated once. Names must match exactly, case included: an unknown word gives nullopt, a value
// without an entry gives "Unknown". Directions are passed on to DirectionUtils, and colours are
// parsed digit by digit.
constexpr std::array<std::pair<Class, std::string_view>, 3> kClasses{{
    {Class::Knight, "Knight"},
    {Class::Thief, "Thief"},
    {Class::Wizard, "Wizard"},
}};

// PlayedByHuman has to stay first: BehaviorChoices leaves it out by starting at index 1.
constexpr std::array<std::pair<Behavior, std::string_view>, 6> kBehaviors{{
    {Behavior::PlayedByHuman, "PlayedByHuman"},
    {Behavior::DontMove, "DontMove"},
    {Behavior::TurnRight, "TurnRight"},
    {Behavior::TurnLeft, "TurnLeft"},
    {Behavior::StraightLine, "StraightLine"},
    {Behavior::FollowPlayer, "FollowPlayer"},
}};

// "\"a\", \"b\" or \"c\"".
template <class Table>
std::string Choices(const Table& table, std::size_t first) {
  std::string text;
  for (std::size_t i = first; i < table.size(); ++i) {
    if (i > first) {
      // With three entries, the second is preceded by a comma and the third, where i + 1 equals
      // the size, by "or".
      text += i + 1 == table.size() ? " or " : ", ";
    }
    text.append("\"").append(table[i].second).append("\"");
  }
  return text;
}
}  // namespace

std::string_view ContentNames::ClassName(Class characterClass) {
  for (const auto& [value, name] : kClasses) {
    if (value == characterClass) {
      return name;
    }
  }
  return "Unknown";
}

std::optional<Class> ContentNames::ClassFromName(std::string_view name) {
  for (const auto& [value, entry] : kClasses) {
    if (entry == name) {
      return value;
    }
  }
  return std::nullopt;
}

std::string_view ContentNames::BehaviorName(Behavior behavior) {
  for (const auto& [value, name] : kBehaviors) {
    if (value == behavior) {
      return name;
    }
  }
  return "Unknown";
}

std::optional<Behavior> ContentNames::BehaviorFromName(std::string_view name) {
  for (const auto& [value, entry] : kBehaviors) {
    if (entry == name) {
      return value;
    }
  }
  return std::nullopt;
}

std::string_view ContentNames::DirectionName(Direction direction) {
  return DirectionUtils::Name(direction);
}

std::optional<Direction> ContentNames::DirectionFromName(std::string_view name) {
  return DirectionUtils::FromName(name);
}

std::string ContentNames::Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    // Only the letters A to Z change, whatever the locale; other bytes pass through.
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

std::string ContentNames::ClassChoices() {
  return Choices(kClasses, 0);
}

std::string ContentNames::BehaviorChoices(bool includePlayedByHuman) {
  return Choices(kBehaviors, includePlayedByHuman ? 0 : 1);
}

std::string ContentNames::DirectionChoices() {
  // Written out by hand, so a direction spelled differently in DirectionUtils has to be changed
  // here too.
  return "\"Up\", \"Right\", \"Down\" or \"Left\"";
}

std::optional<engine::Color> ContentNames::ColorFromName(std::string_view text) {
  // The length is tested first, so an empty text is refused before text[0] is read.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    return std::nullopt;
  }
  // The last value is alpha: a six-digit colour never overwrites it and stays opaque.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // Seven characters give three rounds, nine give four.
  for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    int value = 0;
    for (std::size_t d = 1 + c * 2; d < 3 + c * 2; ++d) {
      const char h = text[d];
      const int digit = (h >= '0' && h <= '9')   ? h - '0'
                        : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                        : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                 : -1;
      if (digit < 0) {
        return std::nullopt;
      }
      // "8F" becomes 8 * 16 + 15 = 143, which is then scaled to about 0.56.
      value = value * 16 + digit;
    }
    channels[c] = static_cast<float>(value) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace game
