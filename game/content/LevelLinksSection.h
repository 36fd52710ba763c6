// The links of a level file: "links": "adjacent" (every two waypoints one unit apart along x or z at the
// same height, less the "unlinked" pairs) or an explicit list of waypoint pairs.
#pragma once

#include "game/content/LevelReader.h"

namespace game {

class LevelLinksSection {
 public:
  // Call once every waypoint has been read.
  static void Read(LevelReader& reader, const LevelReader::Json& root);

 private:
  static void ReadAdjacent(LevelReader& reader, const LevelReader::Json* unlinked);
  static void ReadExplicit(LevelReader& reader, const LevelReader::Json& links);
};

}  // namespace game
