// Generated big boards.
#include "tools/BoardGenerator.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tools {
namespace {
using Json = game::JsonFile::Json;

// Builds a level as JSON from a width, a depth and an enemy count, with no randomness, so equal
// settings give equal levels. Generate lays the waypoints row by row, then adds the hero, the
// enemies along the diagonal and, on boards large enough, the mechanics. The parts refer to one
// another by the names Id makes from coordinates, so each must agree on which cells exist. These
// tables are cycled through by enemy number.
constexpr std::array<std::string_view, 3> kClasses{"Knight", "Thief", "Wizard"};
// With 3 classes, 4 facings and 5 behaviors, a combination first repeats after 60 enemies. Enemy
// 4, for example, is a Thief facing Up that uses TurnLeft.
constexpr std::array<std::string_view, 5> kBehaviors{"StraightLine", "DontMove", "FollowPlayer", "TurnRight",
                                                     "TurnLeft"};
constexpr std::array<std::string_view, 4> kFacings{"Up", "Right", "Down", "Left"};

Json At(int x, int z) {
  return Json::array({x, 0, z});
}
}  // namespace

std::string BoardGenerator::Id(int x, int z) {
  // The separator keeps cells apart: (1, 23) gives "1_23" and (12, 3) gives "12_3".
  return std::to_string(x) + "_" + std::to_string(z);
}

Json BoardGenerator::Generate(const Settings& settings) {
  // At least 2 each way keeps the hero's cell and the goal's corner apart.
  const int width = std::max(settings.width, 2);
  const int depth = std::max(settings.depth, 2);
  const bool mechanics =
      settings.mechanics && width >= kMechanicsMinSize && depth >= kMechanicsMinSize;
  // Without mechanics the value is -1, which no x equals, so no cell is skipped.
  const int hole = mechanics ? width - 1 : -1;  // (hole, 0) is the mover's destination

  Json level = Json::object();
  level["title"] = "Generated " + std::to_string(width) + "x" + std::to_string(depth);
  Json waypoints = Json::array();
  for (int z = 0; z < depth; ++z) {
    for (int x = 0; x < width; ++x) {
      if (x == hole && z == 0) {
        continue;
      }
      Json waypoint = {{"id", Id(x, z)}, {"at", At(x, z)}};
      if (x == width - 1 && z == depth - 1) {
        waypoint["goal"] = true;
      }
      // This cell and the one given a single hit point below border the corner (0, depth-1), where
      // a collectible lies.
      if (mechanics && x == 0 && z == depth - 2) {
        waypoint["hitPoints"] = 2;
      }
      if (mechanics && x == 1 && z == depth - 1) {
        waypoint["hitPoints"] = 1;
      }
      waypoints.push_back(std::move(waypoint));
    }
  }
  level["waypoints"] = std::move(waypoints);
  level["links"] = "adjacent";
  if (mechanics) {
    // A wall of cuts down the middle, open every other row so the board stays in one piece.
    Json unlinked = Json::array();
    // With width 8 the cuts separate 3_1 from 4_1, 3_5 from 4_5 and so on; row 0 is never cut.
    const int wall = width / 2;
    for (int z = 1; z < depth; z += 4) {
      unlinked.push_back(Json::array({Id(wall - 1, z), Id(wall, z)}));
    }
    level["unlinked"] = std::move(unlinked);
  }
  level["heroes"] = Json::array({Json{{"class", "Knight"}, {"at", Id(0, 0)}, {"facing", "Up"}}});

  // The diagonal from (2, 2) to the cell before the goal's corner.
  const int first = 2;
  // On an 8 by 8 board the diagonal runs from 2 to 6, which is room for 5. On a 3 by 3 board
  // `last` is 1, and the clamp turns that into no room and no enemies.
  const int last = std::min(width, depth) - 2;
  const int room = std::max(last - first + 1, 0);
  const int count = std::min(std::max(settings.enemies, 0), room);
  Json enemies = Json::array();
  for (int i = 0; i < count; ++i) {
    // Spreads the enemies evenly from end to end: 4 on a 64 by 64 board stand at 2, 22, 42 and 62.
    // A single enemy is handled apart to avoid dividing by zero. As count never exceeds room, no
    // two share a cell.
    const int k = first + (count == 1 ? 0 : i * (room - 1) / (count - 1));
    const auto index = static_cast<std::size_t>(i);
    enemies.push_back(Json{{"class", kClasses[index % kClasses.size()]},
                           {"at", Id(k, k)},
                           {"facing", kFacings[index % kFacings.size()]},
                           {"behavior", kBehaviors[index % kBehaviors.size()]}});
  }
  level["enemies"] = std::move(enemies);

  if (mechanics) {
    // The targets must match the ids of the mover and the turntable below. The two switches stand
    // on the cells beside the hero's start.
    level["switches"] = Json::array({Json{{"kind", "floor"}, {"at", Id(0, 1)}, {"targets", {"slide"}}},
                                     Json{{"kind", "lever"}, {"at", Id(1, 0)}, {"targets", {"spin"}}}});
    level["movers"] = Json::array({Json{{"id", "slide"}, {"waypoint", Id(width - 2, 0)}, {"to", At(hole, 0)}}});
    level["turntables"] = Json::array({Json{{"id", "spin"}, {"at", Id(2, 1)}}});
    level["collectibles"] = Json::array({Id(0, depth - 1), Id(width - 1, 1)});
  }
  return level;
}

std::string BoardGenerator::Text(const Settings& settings) {
  return Generate(settings).dump(2) + "\n";
}

}  // namespace tools
