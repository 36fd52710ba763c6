// The level-cleared banner.
#include "game/ui/LevelClearedBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/turns/GameManager.h"
#include "game/ui/MainMenuManager.h"

namespace game {

// Polls the turn controller and acts once, on the first update that finds the level cleared; the
// shown flag keeps later updates from popping the banner again.
void LevelClearedBanner::Update() {
  const GameManager* game = GameManager::Instance;
  if (shown || game == nullptr || !game->levelCleared) {
    return;
  }
  shown = true;
  if (banner != nullptr) {
    banner->SetActive(true);
  }
  const engine::SceneManager& scenes = engine::SceneManager::Get();
  // Scene indices start at 0, so with 10 scenes the last level is index 9.
  if (scenes.GetActiveSceneIndex() == scenes.sceneCountInBuildSettings() - 1) {
    MainMenuManager::campaignJustCompleted = true;
  }
}

}  // namespace game
