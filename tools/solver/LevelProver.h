// Proves levels for `check`: each one is solved from its start, and its shortest answer is set against the
// recorded solution; the table of the whole campaign for a level designer.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "nlohmann/json.hpp"
#include "tools/solver/Solver.h"

namespace tools {

// A level to prove: its file and, when it is one, its campaign index.
struct LevelToProve {
  std::filesystem::path file;
  std::optional<int> index;
};

struct LevelProof {
  LevelToProve level;
  std::string title;
  SolveResult result = SolveResult::Failed;
  std::optional<int> shortest;  // taps of the shortest answer, when there is one
  std::optional<int> recorded;  // taps of the recorded solution, when the level has one
  std::int64_t states = 0;
  double seconds = 0.0;
  // With the level's whole position graph (see PositionGraph): the positions reachable from the start within
  // the tap limit, the start included, and how many of them can no longer reach the goal. Outcomes (cleared,
  // a hero dead) are not positions. `graph` is "complete", "capped" (the counts are of what was found before
  // a cap) or "failed"; empty without a graph.
  std::optional<std::int64_t> reachable;
  std::optional<std::int64_t> deadEnds;
  std::string graph;
  std::string problem;

  // Proven: solved, and a recorded solution (if any) is not shorter than the shortest answer.
  bool proven() const;
  // The recorded solution takes more taps than needed.
  bool recordedLonger() const { return shortest && recorded && *recorded > *shortest; }
};

class LevelProver {
 public:
  // Solves every level, spreading them over `threads` worlds (0: one per core), each level searched by one
  // world; results in the order given. Levels that cannot be read get a proof that is not proven. The
  // calling thread takes levels too, so the proofs go on with fewer threads when some cannot be started
  // (`startThread`, empty: std::thread). With `graphs`, each level's position graph is built as well.
  static std::vector<LevelProof> ProveAll(const std::vector<LevelToProve>& levels, int threads, int maxTaps,
                                          const ThreadStarter& startThread = {}, bool graphs = false);
  static LevelProof Prove(const LevelToProve& level, int maxTaps, bool graph = false);

  // The problems of the levels that are not proven, each named by file.
  static void AddProblems(const LevelProof& proof, int maxTaps, game::ContentErrors& errors);
  // "shortest 3 taps, recorded 6 (3 more than the shortest), 17 states, 0.12 s"
  static std::string Summary(const LevelProof& proof);
  // [{"level", "title", "shortest", "recorded", "states", "seconds", "reachable", "deadEnds", "graph"}, ...];
  // absent values are null.
  static nlohmann::ordered_json StatsJson(const std::vector<LevelProof>& proofs);
  // The same as a table with a header line.
  static void PrintStatsTable(const std::vector<LevelProof>& proofs, std::ostream& out);
};

}  // namespace tools
