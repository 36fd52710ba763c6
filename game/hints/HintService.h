// The search behind the live hint. The game asks; the program installs the search (it lives above the
// game, with the level tools) through a HintInstall, and the question is answered on a worker thread.
#pragma once

#include <atomic>
#include <vector>

#include "engine/math/Types.h"

namespace game {

class HintService {
 public:
  // The level (by scene index) and the board points tapped so far on it, in order.
  struct Question {
    int scene = 0;
    std::vector<engine::Vector3> taps;
  };
  enum class Outcome { Tap, NoWay, Cancelled, Failed };
  struct Answer {
    Outcome outcome = Outcome::Failed;
    engine::Vector3 tap{0.0f};  // Tap: the first tap of a shortest way to the goal
  };

  virtual ~HintService() = default;
  // Called on a worker thread, never on the game's: it must not touch the running scene. Returns soon
  // after `cancel` becomes true (the answer is then Cancelled).
  virtual Answer Solve(const Question& question, const std::atomic<bool>& cancel) = 0;
};

}  // namespace game
