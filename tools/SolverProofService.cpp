// Proofs of the editor's levels by the checker and the solver.
#include "tools/SolverProofService.h"

#include <cmath>
#include <fstream>

#include "game/content/ContentError.h"
#include "tools/LevelChecker.h"
#include "tools/RunDataDirectory.h"
#include "tools/solver/Solver.h"

namespace tools {

// Checks first and searches only a level that passed. A failure of the directory, of the write or
// of the search itself sets just a message and leaves the outcome a new LevelProof starts with; a
// level that is at fault is set to Invalid.
game::LevelProof SolverProofService::Prove(const std::string& levelText, const std::atomic<bool>& cancel) {
  game::LevelProof proof;
  proof.maxTaps = kMaxTaps;
  // The checker and the solver read a file: the level goes to a private directory of its own.
  RunDataDirectory dir(std::nullopt, false);
  if (!dir.ok()) {
    proof.message = "no private directory could be made for the proof";
    return proof;
  }
  const std::filesystem::path file = dir.path() / "level.json";
  {
    // The inner block closes the stream before the checker opens the file; the flush brings a
    // failed write to light while it can still be reported.
    std::ofstream out(file, std::ios::binary);
    out << levelText;
    if (!out.flush()) {
      proof.message = "the level could not be written for the proof";
      return proof;
    }
  }
  game::ContentErrors errors;
  if (!LevelChecker::CheckLevel(file, errors)) {
    proof.outcome = game::LevelProof::Outcome::Invalid;
    // The proof has room for one problem, so the first error found stands for them all.
    if (!errors.empty()) {
      proof.jsonPath = errors.all().front().jsonPath;
      proof.message = errors.all().front().message;
    }
    return proof;
  }
  SolverSettings settings;
  settings.maxTaps = kMaxTaps;
  settings.cancel = &cancel;
  settings.threads = 1;  // the game keeps the other cores
  settings.onCallingThread = onCallingThread_;
  Solver solver(file, settings);
  SolveReport report;
  // False here means that the level could not be read; how a search ended is told by report.result
  // instead.
  if (!solver.Solve(report, errors)) {
    proof.outcome = game::LevelProof::Outcome::Invalid;
    proof.message = errors.empty() ? "the level could not be read" : errors.all().front().message;
    return proof;
  }
  // Copied before the switch, so an unsolvable or cancelled level also reports how many positions
  // were searched.
  proof.positions = report.states;
  switch (report.result) {
    case SolveResult::Solved:
      proof.outcome = game::LevelProof::Outcome::Solved;
      for (const engine::Vector2& tap : report.taps) {
        // The solver's taps are 2D points whose y becomes the cell's second coordinate. Rounding
        // matters: 2.9999 must become cell 3, where a bare cast would give 2.
        proof.taps.push_back({static_cast<int>(std::lround(tap.x)), static_cast<int>(std::lround(tap.y))});
      }
      break;
    case SolveResult::Unsolvable:
      proof.outcome = game::LevelProof::Outcome::Unsolvable;
      break;
    case SolveResult::Cancelled:
      proof.outcome = game::LevelProof::Outcome::Cancelled;
      break;
    case SolveResult::ClearedAlready:
      proof.outcome = game::LevelProof::Outcome::Invalid;
      proof.message = "the level is cleared before the first tap";
      break;
    case SolveResult::HeroDead:
      proof.outcome = game::LevelProof::Outcome::Invalid;
      proof.message = "a hero dies before the first tap";
      break;
    case SolveResult::Failed:
      proof.message = "the level could not be proven: " + report.problem;
      break;
  }
  return proof;
}

}  // namespace tools
