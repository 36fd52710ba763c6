// The game's static settings for one headless run, restored afterwards.
#pragma once

#include "game/content/OutsideLevel.h"
#include "game/editor/LevelEditorScreen.h"
#include "game/turns/GameManager.h"
#include "game/ui/MainMenuManager.h"

namespace tools {

// A caller running several levels starts each from the same place.
class RunGameStatics {
 public:
  RunGameStatics(float speed, bool intro)
      : speed_(game::GameManager::GameSpeedMultiplier),
        intro_(game::GameManager::DoLevelIntro),
        campaignCompleted_(game::MainMenuManager::campaignJustCompleted) {
    game::GameManager::GameSpeedMultiplier = speed;
    game::GameManager::DoLevelIntro = intro;
    // An earlier run that cleared the last level must not leave its word for this run's main menu.
    game::MainMenuManager::campaignJustCompleted = false;
    // Nor its level played from outside the campaign, or the editor that played it.
    game::OutsideLevel::Clear();
    game::LevelEditorScreen::ForgetParked();
  }
  RunGameStatics(const RunGameStatics&) = delete;
  RunGameStatics& operator=(const RunGameStatics&) = delete;
  ~RunGameStatics() {
    game::GameManager::GameSpeedMultiplier = speed_;
    game::GameManager::DoLevelIntro = intro_;
    game::MainMenuManager::campaignJustCompleted = campaignCompleted_;
    game::OutsideLevel::Clear();
  }

 private:
  float speed_;
  bool intro_;
  bool campaignCompleted_;
};

}  // namespace tools
