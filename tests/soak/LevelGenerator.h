// Random small levels, each built around one mechanic, for the soak test.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace soak {

enum class Mechanic {
  StandingGuards,
  TurningRightGuards,
  TurningLeftGuards,
  WalkingGuards,
  Chasers,
  CrumblingColumns,
  FloorSwitchAndMover,
  LeverAndTurntable,
  LeverAndMover,
  Collectibles,
};

class LevelGenerator {
 public:
  static const std::vector<Mechanic>& AllMechanics();
  static const char* Name(Mechanic mechanic);
  // A level file's text: a board of 3 to 5 by 3 to 5 squares with a few holes, one or two heroes, a goal,
  // guards of every class and the mechanic. The loader may still refuse one (two things on one square,
  // say); the caller draws again then.
  static std::string Generate(Mechanic mechanic, std::mt19937& random);
};

}  // namespace soak
