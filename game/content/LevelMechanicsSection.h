// The mechanics of a level file: "movers" (sliding waypoints), "turntables", "switches" (floor switches and
// levers naming movers and turntables by id) and "collectibles".
#pragma once

#include <map>
#include <string>
#include <utility>

#include "game/content/LevelReader.h"

namespace game {

class LevelMechanicsSection {
 public:
  explicit LevelMechanicsSection(LevelReader& reader) : reader_(reader) {}

  // Call once every waypoint has been read.
  void Read(const LevelReader::Json& root);

 private:
  void ReadMovers(const LevelReader::Json& root);
  void ReadTurntables(const LevelReader::Json& root);
  void ReadSwitches(const LevelReader::Json& root);
  void ReadCollectibles(const LevelReader::Json& root);
  // A new switch-target id, or nothing when it is missing, empty or already used.
  std::optional<std::string> TargetId(const LevelReader::Json& object, const std::string& path);

  LevelReader& reader_;
  // Switch targets by id (movers and turntables share one set of ids), with the path that defined each. A
  // target whose id was read is known even when the rest of it has a mistake, so a switch naming it is
  // not reported for that.
  std::map<std::string, std::pair<LevelData::TargetRef, std::string>> targets_;
};

}  // namespace game
