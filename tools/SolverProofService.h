// The editor's proof answered by the level tools: the saved level checked as `check` checks it, then
// solved from its start, on the asking worker thread.
#pragma once

#include "game/editor/LevelProofService.h"

namespace tools {

class SolverProofService final : public game::LevelProofService {
 public:
  // `onCallingThread`: the search and its answer's replay run on the asking thread itself (one that can
  // start no other, such as the browser's solver worker).
  explicit SolverProofService(bool onCallingThread = false) : onCallingThread_(onCallingThread) {}

  game::LevelProof Prove(const std::string& levelText, const std::atomic<bool>& cancel) override;

 private:
  bool onCallingThread_;
};

}  // namespace tools
