// Puts a level's mechanics into the scene being built: switches, sliding and rotating waypoints,
// collectibles, the break effect of breakable columns, and the colorizer with the level's palette.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Types.h"

namespace engine {
class Scene;
}

namespace game {

class Collectible;
class MoveWaypoint;
class RotateWaypoint;
class Switch;
class SwitchesAndTargetsColorizer;
class Waypoint;
struct LevelData;

class MechanicsBuilder {
 public:
  // The palette of a level that names none.
  static const std::vector<engine::Color>& DefaultPalette();

  // `waypoints` are the level's waypoints in file order, as LevelData's indexes count them. Call it once
  // the waypoints and their links exist and before the characters are created: a character that starts on
  // a floor switch puts its plate down in its creation step. An empty palette means the default one.
  static void Build(const LevelData& level, engine::Scene& scene, std::span<Waypoint* const> waypoints,
                    std::span<const engine::Color> palette = {});

  // The pieces, each standing at its waypoint's position and registered on it. A new floor switch carries
  // a copy of the waypoint's connector lines, which it mirrors from then on.
  static Switch& CreateFloorSwitch(engine::Scene& scene, Waypoint& waypoint);
  static Switch& CreateLever(engine::Scene& scene, Waypoint& waypoint);
  static MoveWaypoint& AddMover(Waypoint& waypoint, const engine::Vector3& to);
  static RotateWaypoint& CreateTurntable(engine::Scene& scene, Waypoint& waypoint);
  static Collectible& CreateCollectible(engine::Scene& scene, Waypoint& waypoint);
  // The dust and chips a column throws at each break, which also make its breaking heard.
  static void AddBreakParticles(Waypoint& waypoint);
  static SwitchesAndTargetsColorizer& CreateColorizer(engine::Scene& scene, std::span<const engine::Color> palette);
};

}  // namespace game
