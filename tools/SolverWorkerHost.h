// The solver's side of the solver worker: answers the game's questions (prepare a level's graph, a hint
// from a position, the proof of a level text) one at a time on the calling thread, which runs no game of
// its own, with the same services the desktop's threads use.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/SolverHintService.h"
#include "tools/SolverMessage.h"
#include "tools/SolverProofService.h"

namespace tools {

class SolverWorkerHost {
 public:
  // Scene i (1..N) is levelFiles[i - 1]; the levels of scenes past them, which the questions carry, are
  // written into `scratch`.
  SolverWorkerHost(std::vector<std::filesystem::path> levelFiles, std::filesystem::path scratch);

  // One question in, its answer out (SolverMessage). A question that cannot be read, or a level that cannot
  // be kept, gets an `error` answer saying why.
  std::string Answer(const std::string& question);

 private:
  using Json = SolverMessage::Json;
  Json Handle(std::uint64_t id, const std::string& ask, const Json& question);
  // The question's "level", when it has one, becomes the scene's file; false (with why) when it cannot.
  bool TakeLevel(int scene, const Json& question, std::string& problem);

  SolverHintService hints_;
  SolverProofService proofs_{true};
  std::filesystem::path scratch_;
  std::map<int, std::string> levels_;  // the level texts given for scenes past the campaign
  const std::atomic<bool> never_{false};  // nothing here is cancelled: a question no longer wanted ends with the worker
};

}  // namespace tools
