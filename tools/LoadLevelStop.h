// Ends a headless run at the level's first scene change: the load is refused, so the board stays as it is.
#pragma once

#include "game/turns/GameManager.h"

namespace tools {

class LoadLevelStop {
 public:
  LoadLevelStop() {
    game::GameManager::SetLoadLevelObserver([this](int, float) {
      requested_ = true;
      return false;
    });
  }
  LoadLevelStop(const LoadLevelStop&) = delete;
  LoadLevelStop& operator=(const LoadLevelStop&) = delete;
  ~LoadLevelStop() { game::GameManager::SetLoadLevelObserver(nullptr); }
  bool requested() const { return requested_; }
  // For a run that loads the level again in the same world.
  void Clear() { requested_ = false; }

 private:
  bool requested_ = false;
};

}  // namespace tools
