// A level as the editor holds it: squares of a grid and what stands on them, referred to by their cells,
// in file order (which is scene order), with the parts of a level file the editor does not change kept as
// they were read.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/board/Behavior.h"
#include "game/board/Direction.h"
#include "game/characters/Character.h"
#include "game/content/LevelData.h"

namespace game {

// A square of the board: whole-unit x and z on the ground plane.
struct EditorCell {
  int x = 0;
  int z = 0;
  bool operator==(const EditorCell&) const = default;
  // The cell one unit away in `direction` (Up is +z, Right is +x).
  EditorCell Neighbour(Direction direction) const;
  // Whether the two cells are one unit apart along x or z.
  bool IsAdjacent(const EditorCell& other) const;
};

struct EditorLevel {
  using Json = nlohmann::ordered_json;

  // The editor's grid: every tile and every place a mover slides to lies within a square of this side.
  static constexpr int kMaxSide = 32;

  struct Tile {
    std::string id;
    EditorCell at;
    bool goal = false;
    std::int32_t hitPoints = 0;  // 1 or 2 for a breakable column; 0 for a tile that never breaks
    bool active = true;
  };
  // Two neighbouring tiles whose link is cut.
  struct Cut {
    EditorCell a;
    EditorCell b;
  };
  // A hero (behaviour PlayedByHuman) or an enemy.
  struct Figure {
    Character::CharacterClass characterClass = Character::CharacterClass::Knight;
    EditorCell at;
    Direction facing = Direction::Up;
    Behavior behavior = Behavior::StraightLine;
    bool startHero = false;
  };
  struct Switch {
    LevelData::SwitchKind kind = LevelData::SwitchKind::Floor;
    EditorCell at;
    std::vector<std::string> targets;  // ids of movers and turntables
  };
  struct Mover {
    std::string id;
    EditorCell tile;
    EditorCell to;
  };
  struct Turntable {
    std::string id;
    EditorCell at;
  };

  std::string title;
  std::vector<Tile> tiles;
  std::vector<Cut> cuts;
  std::vector<Figure> heroes;
  std::vector<Figure> enemies;
  std::vector<Switch> switches;
  std::vector<Mover> movers;
  std::vector<Turntable> turntables;
  std::vector<EditorCell> gems;
  // The recorded solution: the board points tapped, in order.
  std::vector<EditorCell> solution;
  // "tutorial", "newCharacter", "camera" and "palette" as the file gave them.
  Json kept = Json::object();

  Tile* TileAt(const EditorCell& cell);
  const Tile* TileAt(const EditorCell& cell) const;
  std::optional<std::size_t> TileIndex(const EditorCell& cell) const;
  // The hero or enemy on the cell, if any.
  Figure* FigureAt(const EditorCell& cell);
  const Figure* FigureAt(const EditorCell& cell) const;
  bool IsHeroAt(const EditorCell& cell) const;
  Switch* SwitchAt(const EditorCell& cell, LevelData::SwitchKind kind);
  const Switch* SwitchAt(const EditorCell& cell, LevelData::SwitchKind kind) const;
  Mover* MoverOf(const EditorCell& tile);
  const Mover* MoverOf(const EditorCell& tile) const;
  Turntable* TurntableAt(const EditorCell& cell);
  const Turntable* TurntableAt(const EditorCell& cell) const;
  bool HasGem(const EditorCell& cell) const;
  // The index into `cuts` of the cut between two cells, in either order.
  std::optional<std::size_t> CutBetween(const EditorCell& a, const EditorCell& b) const;
  // Whether a mover or turntable has this id.
  bool IsTargetId(const std::string& id) const;
  // Whether the grid still fits in kMaxSide once `cell` is part of it too.
  bool FitsWith(const EditorCell& cell) const;

  // An id not used by any tile ("w1", "w2", ...), and one used by no mover or turntable ("m1" or "t1"...).
  std::string FreshTileId() const;
  std::string FreshTargetId(char prefix) const;
};

}  // namespace game
