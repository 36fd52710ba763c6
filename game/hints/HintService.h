// The search behind the live hint. The game asks; the program installs the search (it lives above the
// game, with the level tools) through a HintInstall, and the question is answered on a worker thread (or,
// in the browser, by the solver's worker).
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace game {

class HintService {
 public:
  // The level (by scene index), the board points tapped so far on it, in order, and the board's
  // fingerprint now (BoardFingerprint), which names the position wherever the taps led.
  struct Question {
    int scene = 0;
    std::vector<engine::Vector3> taps;
    std::string fingerprint;
  };
  enum class Outcome { Tap, NoWay, Cancelled, Failed };
  struct Answer {
    Outcome outcome = Outcome::Failed;
    engine::Vector3 tap{0.0f};  // Tap: the first tap of a shortest way to the goal
  };

  // One question (or one level's preparation) asked of the service: set `cancel` when it is no longer
  // wanted; `answer` holds once `done` is set.
  struct Job {
    Question question;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    Answer answer;
    bool lookedUp = false;  // answered from what the preparation worked out, with no search
  };

  virtual ~HintService() = default;
  // Called on a worker thread, never on the game's: it must not touch the running scene. Returns soon
  // after `cancel` becomes true (the answer is then Cancelled).
  virtual Answer Solve(const Question& question, const std::atomic<bool>& cancel) = 0;
  // Called on a worker thread when a level starts: works out ahead what answers its questions at once (the
  // level's position graph). Returns soon after `cancel` becomes true. A service without it does nothing.
  virtual void Prepare(int scene, const std::atomic<bool>& cancel) {
    (void)scene;
    (void)cancel;
  }
  // Called on the game's thread before a scene past the campaign's list loads (a level played from
  // outside the campaign): the level file behind that scene from now on. Whatever was worked out for the
  // scene before no longer holds. A service without it cannot answer on such a scene.
  virtual void SetSceneFile(int scene, const std::filesystem::path& file) {
    (void)scene;
    (void)file;
  }
  // Called on the game's thread. A service that answers away from the game's threads (the browser's
  // solver worker) takes the job here and returns true: it sets the answer (and `lookedUp`), then `done`, on
  // the game's thread once the answer has come, and drops it when `cancel` was set meanwhile; Solve and
  // Prepare are then never called. False (the default): the job goes to Solve or, with `prepare`, to
  // Prepare, on a worker thread.
  virtual bool Dispatch(const std::shared_ptr<Job>& job, bool prepare) {
    (void)job;
    (void)prepare;
    return false;
  }
  // Called on the game's thread: the answer when what Prepare worked out already holds it; a look-up that
  // never waits. False sends the question to Solve.
  virtual bool Lookup(const Question& question, Answer& answer) {
    (void)question;
    (void)answer;
    return false;
  }
};

}  // namespace game
