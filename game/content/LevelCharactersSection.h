// The "heroes" and "enemies" of a level file: class, start waypoint, facing, the enemies' behaviours, the
// starting hero, and at most one character per waypoint.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/content/LevelReader.h"

namespace game {

class LevelCharactersSection {
 public:
  explicit LevelCharactersSection(LevelReader& reader) : reader_(reader) {}

  // Call once every waypoint has been read.
  void Read(const LevelReader::Json& root);

 private:
  void ReadCharacters(const LevelReader::Json& root, bool heroes);
  void CheckOccupancy();

  LevelReader& reader_;
  // Start waypoint and JSON path of every character read, heroes first.
  std::vector<std::pair<std::size_t, std::string>> occupants_;
};

}  // namespace game
