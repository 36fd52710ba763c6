// The "waypoints" list of a level file: ids, grid positions at height 0, the goal, breakable columns and
// inactive waypoints.
#pragma once

#include "game/content/LevelReader.h"

namespace game {

class LevelWaypointsSection {
 public:
  static void Read(LevelReader& reader, const LevelReader::Json& root);
};

}  // namespace game
