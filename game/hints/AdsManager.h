// The front end to the advertising service: a rewarded advertisement watched to the end unlocks the
// current level's solution for its next load, and reloads the level.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/AdvertisingService.h"

namespace game {

class AdsManager : public engine::Component {
 public:
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  static constexpr const char* kLevelSolutionEvent = "level_solution";
  // The reload after an unlock, in seconds (the fade of the level change).
  static constexpr float kReloadTime = 0.25f;

  // The manager of the current scene, set on creation.
  static inline thread_local AdsManager* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Bound to the level's solution button: shows the rewarded advertisement if one is ready, else nothing.
  void ShowRewardedAd();

 private:
  void HandleShowResultRewardedAd(engine::ShowResult result);

  // Lets a result that arrives after this manager's scene has gone find it gone.
  std::shared_ptr<AdsManager*> alive_ = std::make_shared<AdsManager*>(this);
};

}  // namespace game
