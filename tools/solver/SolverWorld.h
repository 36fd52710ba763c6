// One headless level for the solver on the calling thread: loads it, plays taps exactly as the replay does
// and reads the position each time the game is ready for input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Types.h"
#include "game/content/ContentError.h"
#include "game/turns/BoardFingerprint.h"

namespace engine {
class Snapshot;
}

namespace game {
class SceneBuilder;
}

namespace tools {

class LevelEndStop;
class RunDataDirectory;
class RunGameStatics;

// The frame step and game speed a world runs at.
struct SolverPace {
  double step = 1.0 / 60.0;
  float speed = 1.0f;
};

// The solver's own pace: a tenth of a second per frame at twenty times the game speed, so that a walk, a
// slide or a turn ends in one frame and every scaled wait in the next. A test plays every campaign level's
// positions at this pace and at the game's own (speed 1, 1/60 s) and finds the same positions.
inline constexpr SolverPace kSearchPace{1.0 / 10.0, 20.0f};

// What a world builds: the rules alone (the solver's own: no screen, menus, camera, models, animations,
// particles or sounds), or the whole game as a player sees it (the reference the rules-only world is
// compared with, and a world whose snapshots hold everything the game shows).
enum class WorldBuild { RulesOnly, FullGame };

// Where a tap (or the load) left the level.
enum class TapOutcome {
  Ready,    // the game is ready for the next tap
  Cleared,  // the hero reached the goal and the level asked for the next one
  Dead,     // a hero died and the level asked to be played again
  Stuck,    // the game was not ready again within the frame cap
};

class SolverWorld {
 public:
  // Game seconds a tap may take before the world counts as stuck.
  static constexpr double kSecondsPerTap = 60.0;

  // The whole game unless told otherwise: the solver's searches build the rules alone.
  SolverWorld(std::filesystem::path levelFile, SolverPace pace, WorldBuild build = WorldBuild::FullGame);
  SolverWorld(const SolverWorld&) = delete;
  SolverWorld& operator=(const SolverWorld&) = delete;
  ~SolverWorld();

  // Reads and validates the level; false with the problems in `errors`.
  bool Open(game::ContentErrors& errors);
  // The level from its start, run until the game is first ready for input.
  TapOutcome Restart();
  // The level from its start, then `taps` one after the other; stops early when one ends the level.
  TapOutcome Restart(const std::vector<engine::Vector2>& taps);
  // One tap when the game is ready, then on to the next moment it is ready (or the end of the level).
  TapOutcome Tap(const engine::Vector2& point);

  std::string Fingerprint() const { return fingerprint_.Take(); }
  // The same into `out`, whose room is kept.
  void Fingerprint(std::string& out) const { fingerprint_.Take(out); }
  // The position now as a replay reports it (result, board, interface, preferences, solution marker),
  // without what belongs to the way there (taps, frames, log). A rules-only world has no interface and no
  // solution marker to report.
  nlohmann::ordered_json Report() const;

  // Holds the position now in `snapshot`; only when the game is ready for input. False (with why) when it
  // cannot be held.
  bool Capture(engine::Snapshot& snapshot, std::string& problem);
  // Puts back a position this world's Capture held since its last Restart (taps in between are fine).
  bool Restore(engine::Snapshot& snapshot, std::string& problem);
  // The board points a tap can reach now: every switched-on waypoint on the ground, in board order, once each.
  void TapPoints(std::vector<engine::Vector2>& out) const;
  std::int64_t frames() const { return frames_; }
  std::int64_t loads() const { return loads_; }

 private:
  TapOutcome RunUntilReady();

  std::filesystem::path levelFile_;
  SolverPace pace_;
  WorldBuild build_;
  std::unique_ptr<game::SceneBuilder> builder_;
  std::unique_ptr<RunDataDirectory> dataDirectory_;
  std::unique_ptr<RunGameStatics> statics_;
  std::unique_ptr<LevelEndStop> stop_;
  struct Live;
  std::unique_ptr<Live> live_;
  game::BoardFingerprint fingerprint_;
  std::int64_t frames_ = 0;
  std::int64_t loads_ = 0;
  std::int64_t framesPerTap_ = 0;
};

}  // namespace tools
