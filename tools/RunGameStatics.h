// The game's static settings for one headless run, restored afterwards.
#pragma once

#include "game/turns/GameManager.h"

namespace tools {

// A caller running several levels starts each from the same place.
class RunGameStatics {
 public:
  RunGameStatics(float speed, bool intro)
      : speed_(game::GameManager::GameSpeedMultiplier), intro_(game::GameManager::DoLevelIntro) {
    game::GameManager::GameSpeedMultiplier = speed;
    game::GameManager::DoLevelIntro = intro;
  }
  RunGameStatics(const RunGameStatics&) = delete;
  RunGameStatics& operator=(const RunGameStatics&) = delete;
  ~RunGameStatics() {
    game::GameManager::GameSpeedMultiplier = speed_;
    game::GameManager::DoLevelIntro = intro_;
  }

 private:
  float speed_;
  bool intro_;
};

}  // namespace tools
