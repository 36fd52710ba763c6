// Kill rules read from the characters themselves.
#include "game/ui/KillRules.h"

#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/Waypoint.h"
#include "game/characters/BasicEnemy.h"

namespace game {
namespace {
using Class = Character::CharacterClass;
// ClassList names its victims in this order, and a class left out here would not be named at all.
constexpr std::array kClasses = {Class::Knight, Class::Thief, Class::Wizard};

// Three linked waypoints in a row on a board of its own, the attacker on the first and the victim one or
// two units away. The characters go through their creation step, which sets their ranged kill rules.
bool AskCharacters(Class attacker, Class victim, int distance) {
  // The board is a local, so the verdict has to be read before this function returns.
  engine::Scene board(-1, "KillRules");
  std::vector<Waypoint*> row;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& object = board.CreateGameObject("rule" + std::to_string(i), nullptr, false);
    object.transform().SetPosition(engine::Vector3(0.0f, 0.0f, static_cast<float>(i)));
    row.push_back(&object.AddComponent<Waypoint>());
  }
  for (int i = 0; i + 1 < 3; ++i) {
    *row[i]->LinkSlot(Direction::Up) = row[i + 1];
    *row[i + 1]->LinkSlot(Direction::Down) = row[i];
  }
  const auto place = [&board](Class c, Waypoint& at) -> Character& {
    engine::GameObject& object = board.CreateGameObject("character", nullptr, false);
    object.transform().SetPosition(at.transform().position());
    auto& character = object.AddComponent<BasicEnemy>();
    // Class, start waypoint and behaviour are filled in before SetActive(true), so whatever runs
    // on activation already finds them.
    character.characterClass = c;
    character.startWaypoint = &at;
    character.behavior = Behavior::DontMove;
    object.SetActive(true);
    return character;
  };
  const Character& killer = place(attacker, *row[0]);
  // The distance is used as an index into the row: 1 is the middle waypoint, 2 the last. CanKill
  // has already turned away other values, which would share the attacker's waypoint or run past
  // the row.
  const Character& target = place(victim, *row[static_cast<std::size_t>(distance)]);
  return target.CanBeKilledBy(killer);
}
}  // namespace

// Plays each combination out on a board once per thread and answers from the map afterwards. Three
// classes against three at two distances make at most 18 entries. Entries are not dropped, so a
// rule that changed while the game runs would not show in answers already given.
bool KillRules::CanKill(Class attacker, Class victim, int distance) {
  if (distance < 1 || distance > 2) {
    return false;
  }
  static thread_local std::map<std::tuple<Class, Class, int>, bool> answers;
  const auto key = std::make_tuple(attacker, victim, distance);
  if (const auto found = answers.find(key); found != answers.end()) {
    return found->second;
  }
  const bool answer = AskCharacters(attacker, victim, distance);
  answers.emplace(key, answer);
  return answer;
}

std::string KillRules::ClassName(Class characterClass, bool plural) {
  switch (characterClass) {
    case Class::Knight:
      return plural ? "Knights" : "Knight";
    case Class::Thief:
      return plural ? "Thieves" : "Thief";
    case Class::Wizard:
      return plural ? "Wizards" : "Wizard";
  }
  return "?";
}

// A distance other than 1 or 2 gives "nobody", since CanKill refuses it for each class.
std::string KillRules::ClassList(Class attacker, int distance) {
  std::vector<std::string> names;
  for (const Class victim : kClasses) {
    if (CanKill(attacker, victim, distance)) {
      names.push_back(ClassName(victim, true));
    }
  }
  if (names.empty()) {
    return "nobody";
  }
  std::string text = names[0];
  for (std::size_t i = 1; i < names.size(); ++i) {
    // Only the last name is joined with " and ": three names give "Knights, Thieves and Wizards",
    // two give "Knights and Thieves".
    text += (i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return text;
}

}  // namespace game
