// Finds the fewest taps that clear a level, from its start or from the position some taps reach, by playing
// the level itself headless: breadth first over taps, merging equal positions by their fingerprint.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/Types.h"
#include "game/content/ContentError.h"
#include "tools/solver/SolverWorld.h"

namespace tools {

// Starts a thread that runs `work`; throws, as std::thread does (std::system_error), when none can be had.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

struct SolverSettings {
  // Played first, as a player would have played them; the search starts where they lead.
  std::vector<engine::Vector2> startTaps;
  // No answer longer than this many taps (after the start taps) is looked for.
  int maxTaps = 60;
  // The pace of the search.
  SolverPace pace = kSearchPace;
  // Worlds searching side by side, each on a thread of its own (the calling thread only waits, so a
  // caller with a world of its own, such as the game's main thread, keeps it untouched); 0 takes one per core.
  int threads = 1;
  // The search's one world, and the replay that verifies its answer, on the calling thread itself (`threads`
  // is then ignored): for a thread that can start no other and runs no world of its own, such as the
  // browser's solver worker.
  bool onCallingThread = false;
  // When set and true, the search stops soon after with the result "cancelled".
  const std::atomic<bool>* cancel = nullptr;
  // Replays the answer at speed 1 and 1/60 s, as `check` replays a recorded solution, and fails when it
  // does not clear the level.
  bool verify = true;
  // Stops at the first answer found (the shortest). Without it every position within maxTaps is found, for
  // measuring how big a level's space of positions is; the answer is still the shortest.
  bool stopAtAnswer = true;
  // Keeps the fingerprint of every position found, in the order found (for comparing searches).
  bool keepPositions = false;
  // Positions are put back in place from snapshots held in memory by the world that found them (only that
  // world can expand them, so the other worlds of a search take only the positions nobody holds). Off, each
  // is put back by loading the level again and replaying its way (the older, slower path, kept for
  // comparison, and the faster one for a search spread over many worlds): both find the same positions.
  bool snapshots = true;
  // What the search's worlds build: the rules alone, or (for comparison) the whole game.
  WorldBuild build = WorldBuild::RulesOnly;
  // How the search's threads are started; empty: std::thread. When fewer start than asked for, the search
  // goes on with those that did; when none does, it fails and says why.
  ThreadStarter startThread;
};

enum class SolveResult { Solved, Unsolvable, ClearedAlready, HeroDead, Cancelled, Failed };

struct SolveReport {
  SolveResult result = SolveResult::Failed;
  std::vector<engine::Vector2> taps;  // the answer, after the start taps
  std::int64_t states = 0;            // distinct positions found
  std::int64_t expanded = 0;          // positions whose taps were all tried
  std::int64_t tapsPlayed = 0;        // taps simulated, those that replay a position's way included
  std::int64_t loads = 0;             // level loads
  std::int64_t frames = 0;
  std::int64_t stuck = 0;             // taps after which the game never became ready again
  int depth = 0;                      // taps of the deepest positions searched
  int threads = 1;                    // the worlds that searched
  double seconds = 0.0;
  std::string problem;  // why the search failed
  std::vector<std::string> positions;  // with keepPositions
};

class Solver {
 public:
  Solver(std::filesystem::path levelFile, SolverSettings settings);

  // False when the level cannot be read (its problems in `errors`); otherwise the report says the rest.
  bool Solve(SolveReport& report, game::ContentErrors& errors);

  // The worlds a search with `requested` threads runs: that many, or one per core for 0.
  static int ThreadsFor(int requested);
  // "solved", "unsolvable", "cleared already", "hero dead", "cancelled", "failed".
  static const char* ResultName(SolveResult result);

 private:
  std::filesystem::path levelFile_;
  SolverSettings settings_;
};

}  // namespace tools
