// The proof behind the editor's save: whether a level file passes the level checker and how few taps clear
// it. The game asks; the program installs the search (it lives above the game, with the level tools), and
// the question is answered on a worker thread (or, in the browser, by the solver's worker).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "game/editor/LevelProof.h"

namespace game {

class LevelProofService {
 public:
  // Solutions longer than this are not looked for.
  static constexpr int kMaxTaps = 60;

  // One proof asked of the service: set `cancel` when it is no longer wanted; `proof` holds once `done` is
  // set.
  struct Job {
    std::string text;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    LevelProof proof;
  };

  virtual ~LevelProofService() = default;
  // Called on a worker thread, never on the game's: it must not touch the running scene. `levelText` is a
  // whole level file. Returns soon after `cancel` becomes true (the outcome is then Cancelled).
  virtual LevelProof Prove(const std::string& levelText, const std::atomic<bool>& cancel) = 0;

  // Called on the game's thread. A service that proves away from the game's threads (the browser's solver
  // worker) takes the job here and returns true: it sets the proof, then `done`, on the game's thread once
  // the answer has come, and may drop it once `cancel` is set; Prove is then never called. False (the
  // default): the job goes to Prove on a worker thread.
  virtual bool Dispatch(const std::shared_ptr<Job>& job) {
    (void)job;
    return false;
  }

  // The service in force on this thread (the program's, for its scope), or none: without one a save
  // is not proven.
  static LevelProofService* Installed() { return installed; }

  // Puts a service in place on this thread for the scope's length, and the one before back after it.
  class Install {
   public:
    explicit Install(LevelProofService* service) : previous_(installed) { installed = service; }
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;
    // An editor waiting for its test play to end may still be proving with the service: it goes first.
    ~Install();

   private:
    LevelProofService* previous_;
  };

 private:
  static inline thread_local LevelProofService* installed = nullptr;
};

}  // namespace game
