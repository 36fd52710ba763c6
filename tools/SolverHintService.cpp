// Hints from the solver.
#include "tools/SolverHintService.h"

#include "game/content/ContentError.h"
#include "tools/solver/Solver.h"

namespace tools {

SolverHintService::SolverHintService(std::vector<std::filesystem::path> levelFiles)
    : levelFiles_(std::move(levelFiles)) {}

game::HintService::Answer SolverHintService::Solve(const Question& question, const std::atomic<bool>& cancel) {
  Answer answer;
  if (question.scene < 1 || static_cast<std::size_t>(question.scene) > levelFiles_.size()) {
    return answer;  // Failed: not a level of this game
  }
  SolverSettings settings;
  for (const engine::Vector3& tap : question.taps) {
    settings.startTaps.emplace_back(tap.x, tap.z);
  }
  settings.cancel = &cancel;
  settings.threads = 1;     // the game keeps the other cores
  settings.verify = false;  // only the first tap is shown, and the search plays by the game's own rules
  Solver solver(levelFiles_[static_cast<std::size_t>(question.scene) - 1], settings);
  SolveReport report;
  game::ContentErrors errors;
  if (!solver.Solve(report, errors)) {
    return answer;
  }
  switch (report.result) {
    case SolveResult::Solved:
      if (!report.taps.empty()) {
        answer.outcome = Outcome::Tap;
        answer.tap = engine::Vector3(report.taps.front().x, 0.0f, report.taps.front().y);
      }
      break;
    case SolveResult::Unsolvable:
    case SolveResult::HeroDead:
      answer.outcome = Outcome::NoWay;
      break;
    case SolveResult::Cancelled:
      answer.outcome = Outcome::Cancelled;
      break;
    default:
      break;
  }
  return answer;
}

}  // namespace tools
