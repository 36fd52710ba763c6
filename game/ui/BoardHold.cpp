// Freeing the board when the last blocking panel has gone.
#include "game/ui/BoardHold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/turns/GameManager.h"
#include "game/ui/AdQuestionPanel.h"
#include "game/ui/LevelMenuManager.h"
#include "game/ui/RateManager.h"

namespace game {

bool BoardHold::AnyPanelShows() {
  const engine::Scene& scene = engine::SceneManager::Get().activeScene();
  // The menu's object is active from its opening to the end of its hide animation.
  if (scene.FindObjectOfType<LevelMenuManager>() != nullptr) {
    return true;
  }
  if (const AdQuestionPanel* question = scene.FindObjectOfType<AdQuestionPanel>(); question != nullptr &&
                                                                                   question->IsOpen()) {
    return true;
  }
  const RateManager* rate = RateManager::Instance;
  return rate != nullptr && rate->canvas() != nullptr && rate->canvas()->activeSelf();
}

void BoardHold::Release() {
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->menuOpen = AnyPanelShows();
  }
}

}  // namespace game
