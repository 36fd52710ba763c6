// Runs the proof of each saved level on a worker thread of its own (or hands it to a service that proves
// elsewhere, the browser's solver worker), so the frame never waits for it: a
// newer save cancels the proof before it, and whatever still runs is cancelled and joined when the editor
// closes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/editor/LevelProofService.h"

namespace game {

class BackgroundProof {
 public:
  explicit BackgroundProof(LevelProofService* service);
  BackgroundProof(const BackgroundProof&) = delete;
  BackgroundProof& operator=(const BackgroundProof&) = delete;
  ~BackgroundProof();

  // Proves `levelText`, the level as saved at editor revision `revision`, cancelling any proof still
  // running. Without a service, or when no thread can be had, the proof is done at once as Failed.
  void Start(std::string levelText, std::uint64_t revision);
  // Whether a proof is under way.
  bool Running() const;
  // Blocks until the latest proof has ended: for headless runs, which show it at a fixed frame.
  void Wait();
  // The latest proof once it has ended, with the revision it was made of; nothing while it runs (and after
  // it has been taken). Joins the threads that have finished.
  struct Finished {
    std::uint64_t revision = 0;
    LevelProof proof;
  };
  std::optional<Finished> Take();

 private:
  // One proof and its thread (none when the service took it).
  struct Search : LevelProofService::Job {
    std::uint64_t revision = 0;
    std::thread thread;
  };
  void JoinFinished();

  LevelProofService* service_;
  std::shared_ptr<Search> latest_;
  bool taken_ = true;
  std::vector<std::shared_ptr<Search>> searches_;
};

}  // namespace game
