// The editor's proof answered by the level tools: the saved level checked as `check` checks it, then
// solved from its start, on the asking worker thread.
#pragma once

#include "game/editor/LevelProofService.h"

namespace tools {

class SolverProofService final : public game::LevelProofService {
 public:
  game::LevelProof Prove(const std::string& levelText, const std::atomic<bool>& cancel) override;
};

}  // namespace tools
