// Level data lookups.
#include "game/content/LevelData.h"

namespace game {

// Scans the waypoints in file order, so the first one with this id wins.
std::optional<std::size_t> LevelData::FindWaypoint(const std::string& id) const {
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    if (waypoints[i].id == id) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace game
