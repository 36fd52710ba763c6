// The rewarded solution unlock.
#include "game/hints/AdsManager.h"

#include "engine/core/SceneManager.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/support/AnalyticsInit.h"
#include "game/turns/GameManager.h"

namespace game {

// Asks the advertising service for a rewarded advertisement and, once it has been watched to the
// end, stores the solution unlock and reloads the level that is running.
void AdsManager::Awake() { Instance = this; }

void AdsManager::OnDestroy() {
  *alive_ = nullptr;
  if (Instance == this) {
    Instance = nullptr;
  }
}

void AdsManager::ShowRewardedAd() {
  engine::AdvertisingService& ads = engine::AdvertisingService::Current();
  if (!ads.IsReady(kRewardedPlacement)) {
    return;
  }
  engine::ShowOptions options;
  // The callback holds only a weak reference, so a result that arrives after OnDestroy finds
  // either no pointer or a null one and does nothing.
  options.resultCallback = [alive = std::weak_ptr<AdsManager*>(alive_)](engine::ShowResult result) {
    const auto manager = alive.lock();
    if (manager && *manager != nullptr) {
      (*manager)->HandleShowResultRewardedAd(result);
    }
  };
  ads.Show(kRewardedPlacement, std::move(options));
}

void AdsManager::HandleShowResultRewardedAd(engine::ShowResult result) {
  if (result != engine::ShowResult::Finished) {
    return;
  }
  const int index = engine::SceneManager::Get().GetActiveSceneIndex();
  // Stored before LoadLevel, because LevelSolutionManager reads the unlock when the reloaded level
  // starts and then clears it.
  PlayerPreferences::SetShowSolution(true);
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->LoadLevel(index, kReloadTime);
  }
  AnalyticsInit::LogLevelEvent(kLevelSolutionEvent, index);
}

}  // namespace game
