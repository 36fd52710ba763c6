// Ends a solver world's tap at the level's first scene change: the load is refused, so the board stays as it is.
#pragma once

#include "game/turns/GameManager.h"

namespace tools {

class LevelEndStop {
 public:
  LevelEndStop() {
    game::GameManager::SetLoadLevelObserver([this](int buildIndex, float) {
      if (!requested_) {
        requested_ = true;
        requestedIndex_ = buildIndex;
      }
      return false;
    });
  }
  LevelEndStop(const LevelEndStop&) = delete;
  LevelEndStop& operator=(const LevelEndStop&) = delete;
  ~LevelEndStop() { game::GameManager::SetLoadLevelObserver(nullptr); }
  bool requested() const { return requested_; }
  // The scene the first call asked for.
  int requestedIndex() const { return requestedIndex_; }
  // For a run that loads the level again in the same world.
  void Clear() { requested_ = false; }

 private:
  bool requested_ = false;
  int requestedIndex_ = 0;
};

}  // namespace tools
