// The hint and the editor's proof answered by a solver worker the game talks to by messages (in the
// browser, a Web Worker running the same program in its solver mode, SolverWorkerHost): the game's side of
// it. Questions go one at a time, in the order asked, and the frame never waits: answers come back on the
// game's thread between frames. A question no longer wanted is taken off the queue; a preparation or a
// proof no longer wanted while the worker is on it ends with its worker (a new one starts for the next
// question), while a hint's question, whose worker holds the level's graph, runs to its end and its answer
// is dropped. A worker that cannot start or dies is logged and every question it had fails, so the game
// says it cannot help; a damaged answer is never shown.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/editor/LevelProofService.h"
#include "game/hints/HintService.h"

namespace tools {

class RemoteSolver final : public game::HintService, public game::LevelProofService {
 public:
  // The way to the worker.
  class Channel {
   public:
    virtual ~Channel() = default;
    // Sends a question, starting a worker first when none runs; false when none can be started.
    virtual bool Post(const std::string& message) = 0;
    // Ends the worker at once, whatever it is doing; the next Post starts a new one.
    virtual void Stop() = 0;
  };

  explicit RemoteSolver(Channel& channel);

  // Every hint question and preparation is taken and answered by the worker.
  bool Dispatch(const std::shared_ptr<HintService::Job>& job, bool prepare) override;
  // The level file's text goes with every question on that scene from now on.
  void SetSceneFile(int scene, const std::filesystem::path& file) override;
  // Never called (Dispatch takes every job): there is no search on this side to run.
  Answer Solve(const Question& question, const std::atomic<bool>& cancel) override;

  bool Dispatch(const std::shared_ptr<LevelProofService::Job>& job) override;
  // Never called (Dispatch takes every job).
  game::LevelProof Prove(const std::string& levelText, const std::atomic<bool>& cancel) override;

  // From the platform, on the game's thread: an answer of the worker's, and the word that it could not start
  // or died (why).
  void Received(const std::string& message);
  void Stopped(const std::string& why);
  // Once a frame: a queued question no longer wanted goes, and a preparation or proof no longer wanted ends
  // with its worker. Nothing is allocated while there is nothing to do.
  void Poll();

  // Whether a worker is running (started and not stopped since): for tests.
  bool running() const { return running_; }

 private:
  enum class Kind { Prepare, Hint, Prove };
  struct Item {
    std::uint64_t id = 0;
    Kind kind = Kind::Hint;
    int scene = 0;
    std::shared_ptr<HintService::Job> hint;        // Prepare (none: one the worker needs again) and Hint
    std::shared_ptr<LevelProofService::Job> proof;  // Prove
  };

  bool Cancelled(const Item& item) const;
  // Ends the item's job with `outcome` (Cancelled or Failed) and, for a failed proof, why.
  void End(Item& item, bool failed, const std::string& why);
  void Pump();
  std::string MessageOf(const Item& item) const;
  // The preparation still wanted for a scene: its job, or none.
  int PreparedScene() const;

  Channel& channel_;
  std::deque<Item> queue_;
  std::optional<Item> asked_;  // the question the worker is on
  bool running_ = false;
  int workerScene_ = 0;  // the scene whose graph the worker holds or is building; 0 for none
  std::shared_ptr<HintService::Job> prepared_;  // the last preparation asked for
  std::map<int, std::string> levels_;  // the level texts of scenes past the campaign
  std::uint64_t nextId_ = 1;
};

}  // namespace tools
