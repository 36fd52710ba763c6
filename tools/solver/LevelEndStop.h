// Ends a solver world's tap at the level's first scene change: the load is refused, so the board stays as it is.
#pragma once

#include "game/turns/GameManager.h"

namespace tools {

class LevelEndStop {
 public:
  LevelEndStop() {
    game::GameManager::SetLoadLevelObserver([this](int, float) {
      requested_ = true;
      return false;
    });
  }
  LevelEndStop(const LevelEndStop&) = delete;
  LevelEndStop& operator=(const LevelEndStop&) = delete;
  ~LevelEndStop() { game::GameManager::SetLoadLevelObserver(nullptr); }
  bool requested() const { return requested_; }
  // For a run that loads the level again in the same world.
  void Clear() { requested_ = false; }

 private:
  bool requested_ = false;
};

}  // namespace tools
