// A level as read from its file and fully validated: the board, the characters, and the data of later
// mechanics (switches, movers, turntables, collectibles, palette, solution, tutorial, new-character panel).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/board/Behavior.h"
#include "game/board/Direction.h"
#include "game/board/Waypoint.h"
#include "game/camera/LevelCameraSettings.h"
#include "game/characters/Character.h"

namespace game {

// Every list keeps file order, which is scene order: the order of position lookups, of enemies before their
// first sort and of heroes for the starting-hero choice. References between entries are indexes into the
// lists, resolved and checked by the loader.
struct LevelData {
  struct WaypointData {
    std::string id;
    engine::Vector3 at{0.0f};
    bool goal = false;
    std::int32_t hitPoints = Waypoint::kUnbreakable;
    bool active = true;
  };
  // `to` stands one unit from `from` in `direction`.
  struct LinkData {
    std::size_t from = 0;
    std::size_t to = 0;
    Direction direction = Direction::Up;
  };
  struct CharacterData {
    Character::CharacterClass characterClass = Character::CharacterClass::Knight;
    std::size_t at = 0;
    Direction facing = Direction::Up;
    Behavior behavior = Behavior::StraightLine;  // PlayedByHuman for heroes
    bool startHero = false;
  };
  enum class SwitchKind { Floor, Lever };
  // A switch target is a mover or a turntable.
  struct TargetRef {
    bool isMover = true;
    std::size_t index = 0;
  };
  struct SwitchData {
    SwitchKind kind = SwitchKind::Floor;
    std::size_t at = 0;
    std::vector<TargetRef> targets;
  };
  struct MoverData {
    std::string id;
    std::size_t waypoint = 0;
    engine::Vector3 to{0.0f};
  };
  struct TurntableData {
    std::string id;
    std::size_t at = 0;
  };
  struct NewCharacterData {
    bool isPlayer = false;
    Character::CharacterClass characterClass = Character::CharacterClass::Knight;
  };

  std::string file;
  std::string title;
  std::vector<WaypointData> waypoints;
  std::vector<LinkData> links;
  std::vector<CharacterData> heroes;
  std::vector<CharacterData> enemies;
  std::vector<SwitchData> switches;
  std::vector<MoverData> movers;
  std::vector<TurntableData> turntables;
  std::vector<std::size_t> collectibles;
  std::vector<engine::Vector3> solution;
  std::vector<std::string> tutorial;
  std::optional<NewCharacterData> newCharacter;
  LevelCameraSettings camera;
  // The switches' colours in the colorizer's order; empty means the default palette.
  std::vector<engine::Color> palette;

  // The index of the waypoint with this id, if there is one.
  std::optional<std::size_t> FindWaypoint(const std::string& id) const;
};

}  // namespace game
