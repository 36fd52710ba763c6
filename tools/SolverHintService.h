// The live hint answered by the solver: the level's own scenes played headless on the asking worker
// thread, from the taps the player has made so far.
#pragma once

#include <filesystem>
#include <vector>

#include "game/hints/HintService.h"

namespace tools {

class SolverHintService final : public game::HintService {
 public:
  // Scene i (1..N) is levelFiles[i - 1], as the game's scene builder has them.
  explicit SolverHintService(std::vector<std::filesystem::path> levelFiles);

  Answer Solve(const Question& question, const std::atomic<bool>& cancel) override;

 private:
  std::vector<std::filesystem::path> levelFiles_;
};

}  // namespace tools
