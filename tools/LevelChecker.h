// Validates level files for a level designer: every problem of every level, named by file and JSON path.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/content/ContentError.h"
#include "tools/solver/LevelProver.h"

namespace tools {

// How `check` proves the levels it has validated: each is solved from its start (see LevelProver).
struct ProofSettings {
  bool prove = true;
  bool stats = false;  // the table of every level after the per-level lines
  bool json = false;   // with stats: only the table, as JSON
  int threads = 0;     // worlds proving levels side by side; 0: one per core
  int maxTaps = 60;
};

class LevelChecker {
 public:
  explicit LevelChecker(std::filesystem::path contentDir, ProofSettings proofs = {});

  // Checks the named levels (files or campaign indices), or the campaign list and all its levels when none
  // are named. Each level is read and validated, then built headless and started, so a problem that only
  // shows while setting up the scene is found too, and its recorded solution is played to the goal.
  // Writes one line per good level and a summary line (unless the table is JSON) to `out` and every
  // problem to `err`; returns the exit code: 0 when every level is good, 2 when a name gave no level or
  // a file could not be read, else 1.
  int Check(const std::vector<std::string>& levels, std::ostream& out, std::ostream& err);

  // One level: false with its problems in `errors`. A level with a recorded solution must be cleared by
  // replaying it (each step a tap, sent when the game is ready for input).
  static bool CheckLevel(const std::filesystem::path& levelFile, game::ContentErrors& errors);
  static bool PlaysSolution(const std::filesystem::path& levelFile, const std::vector<engine::Vector3>& solution,
                            game::ContentErrors& errors);

 private:
  // Proves the valid levels and prints a line (and the table) for each; returns how many are proven, with
  // the problems of the others in `errors`.
  int ReportProofs(const std::vector<LevelToProve>& levels, std::ostream& out, game::ContentErrors& errors) const;
  // "30 levels checked: 29 good, 1 with problems", and how many names gave no level.
  static std::string Summary(int checked, int good, int unusable);

  std::filesystem::path contentDir_;
  ProofSettings proofs_;
};

}  // namespace tools
