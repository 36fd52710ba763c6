// Makes big, valid level files for load measurements and tests: a full rectangular board linked by
// adjacency, a hero in one corner, the goal in the opposite one, enemies spread over the board and, where
// the board has room, one of every mechanic.
#pragma once

#include <string>

#include "game/content/JsonFile.h"

namespace tools {

class BoardGenerator {
 public:
  struct Settings {
    int width = 64;  // along x
    int depth = 64;  // along z
    int enemies = 4;
    // A mover, a turntable, a floor switch, a lever, collectibles, crumbling columns and unlinked pairs
    // (only on boards of at least kMechanicsMinSize in both directions).
    bool mechanics = true;
  };
  static constexpr int kMechanicsMinSize = 4;

  // Waypoint "x_z" stands at (x, 0, z); (0, 0) holds the hero and (width-1, depth-1) is the goal. With
  // mechanics, (width-1, 0) is left empty for the mover at (width-2, 0) to slide into. Enemies stand on
  // the diagonal, away from the hero, the goal and the mechanics; there are at most as many as the
  // diagonal has room for. Sizes below 2 are raised to 2.
  static game::JsonFile::Json Generate(const Settings& settings);
  static std::string Text(const Settings& settings);

  // The id of the waypoint at (x, 0, z).
  static std::string Id(int x, int z);
};

}  // namespace tools
