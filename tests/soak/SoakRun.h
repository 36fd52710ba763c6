// One random play of a level: taps drawn from a seeded generator, the board's rules checked after every turn.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soak {

struct SoakSettings {
  float speed = 1.0f;
  double step = 1.0 / 60.0;
  int taps = 30;
  unsigned seed = 1;
};

struct SoakOutcome {
  bool loaded = false;
  int turns = 0;            // taps played
  int requestedScene = -1;  // the first scene the level asked for, -1 when it asked for none
  std::vector<std::string> broken;  // each broken rule with the turn it was seen after
  std::string tapped;               // the taps played, as `replay --taps` takes them
};

class SoakRun {
 public:
  // Loads the level as scene 1 of a one-level build and taps at random: mostly on waypoints, sometimes
  // next to the board, at any moment the game is ready for input. Stops at the first scene change (the
  // level cleared or lost), after `taps` taps, or when the game never comes to rest (a broken rule too).
  static SoakOutcome Play(const std::filesystem::path& levelFile, const SoakSettings& settings);
};

}  // namespace soak
