// Level characters.
#include "game/content/LevelCharactersSection.h"

#include <unordered_map>

#include "game/content/ContentNames.h"

namespace game {

// Both lists add to the same occupants_ before the occupancy check runs, so a hero and an enemy on
// one waypoint are caught as well as two of a kind. Heroes come first, so in such a clash the
// enemy's entry gets the error.
void LevelCharactersSection::Read(const LevelReader::Json& root) {
  ReadCharacters(root, true);
  ReadCharacters(root, false);
  CheckOccupancy();
}

void LevelCharactersSection::ReadCharacters(const LevelReader::Json& root, bool heroes) {
  using Json = LevelReader::Json;
  const std::string_view key = heroes ? "heroes" : "enemies";
  const std::string listPath = LevelReader::Child("$", key);
  const auto found = root.find(key);
  // A missing or empty hero list gets its own message here; enemies may be left out.
  if (heroes && (found == root.end() || (found->is_array() && found->empty()))) {
    reader_.Error(listPath, "a level needs at least one hero");
    return;
  }
  const Json* list = reader_.ListAt(root, key, "$", false);
  if (list == nullptr) {
    return;
  }
  LevelData& data = reader_.data();
  std::vector<LevelData::CharacterData>& out = heroes ? data.heroes : data.enemies;
  // Every hero entry counts for the starting-hero rule, also one with a mistake of its own; a "startHero"
  // that could not be read may be the mark.
  std::size_t heroEntries = 0;
  bool marked = false;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index(listPath, i);
    const Json& entry = (*list)[i];
    const bool shaped = heroes ? reader_.IsObjectWithKeys(entry, path, {"class", "at", "facing", "startHero"})
                               : reader_.IsObjectWithKeys(entry, path, {"class", "at", "facing", "behavior"});
    if (!shaped) {
      continue;
    }
    LevelData::CharacterData character;
    bool usable = true;
    if (auto characterClass = reader_.ClassAt(entry, path, true)) {
      character.characterClass = *characterClass;
    } else {
      usable = false;
    }
    // The reference is used as an index into data.waypoints, so the waypoints must be read before
    // the characters. An inactive waypoint is reported, but the entry still counts as its
    // occupant, so a clash there is reported too.
    if (auto at = reader_.WaypointRefAt(entry, "at", path)) {
      character.at = *at;
      if (!data.waypoints[*at].active) {
        reader_.Error(LevelReader::Child(path, "at"),
                      LevelReader::Quoted(data.waypoints[*at].id) + " is inactive: no character can start there");
      }
      occupants_.emplace_back(*at, path);
    } else {
      usable = false;
    }
    // A bad facing is reported but does not drop the character, which keeps its default facing.
    if (auto facing = reader_.StringAt(entry, "facing", path, false)) {
      if (auto dir = ContentNames::DirectionFromName(*facing)) {
        character.facing = *dir;
      } else {
        reader_.Error(LevelReader::Child(path, "facing"),
                      LevelReader::Quoted(*facing) + " is not a facing; use " + ContentNames::DirectionChoices());
      }
    }
    if (heroes) {
      character.behavior = Behavior::PlayedByHuman;
      const auto startHero = reader_.BoolAt(entry, "startHero", path);
      character.startHero = startHero.value_or(false);
      // A "startHero" that is present but unreadable counts as a mark, which avoids a second,
      // misleading error about a missing one.
      marked = marked || character.startHero || (!startHero && entry.contains("startHero"));
      ++heroEntries;
    } else if (auto name = reader_.StringAt(entry, "behavior", path, false)) {
      auto behavior = ContentNames::BehaviorFromName(*name);
      // The name of the human-played behaviour is a known one, but it is refused for enemies.
      if (!behavior || *behavior == Behavior::PlayedByHuman) {
        reader_.Error(LevelReader::Child(path, "behavior"), LevelReader::Quoted(*name) +
                                                                " is not an enemy behaviour; use " +
                                                                ContentNames::BehaviorChoices(false));
      } else {
        character.behavior = *behavior;
      }
    }
    // Only an entry with both a class and a waypoint reaches the level data.
    if (usable) {
      out.push_back(character);
    }
  }
  if (heroes && heroEntries > 1 && !marked) {
    reader_.Error(listPath, "with several heroes, one must be marked \"startHero\": true");
  }
}

void LevelCharactersSection::CheckOccupancy() {
  std::unordered_map<std::size_t, std::size_t> firstOn;  // waypoint -> first occupant
  for (std::size_t i = 0; i < occupants_.size(); ++i) {
    // emplace keeps the first occupant and returns it when the waypoint is taken. If occupants 0,
    // 2 and 5 share a waypoint, 2 and 5 are each reported against 0.
    const auto [earlier, added] = firstOn.emplace(occupants_[i].first, i);
    if (!added) {
      reader_.Error(LevelReader::Child(occupants_[i].second, "at"),
                    "two characters on one waypoint: " +
                        LevelReader::Quoted(reader_.data().waypoints[occupants_[i].first].id) + " already holds " +
                        occupants_[earlier->second].second);
    }
  }
}

}  // namespace game
