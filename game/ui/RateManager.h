// Asks the player, once, to rate the game in the store: two seconds after a level of index 10 or more
// is cleared. The first manager of the run stays across scene loads; later copies remove themselves.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/BackKeyTaker.h"
#include "game/persistence/RatePromptHook.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class RateManager : public engine::Component, public RatePromptHook, public engine::BackKeyTaker {
 public:
  static constexpr std::string_view RATE_PANEL_OPEN_ONCE = "RATE_PANEL_OPEN_ONCE";
  static constexpr std::string_view kStoreAddressPrefix = "market://details?id=";

  static inline thread_local RateManager* Instance = nullptr;

  // Scene data.
  int minLevelForPrompt_ = 10;

  void Awake() override;
  void OnDestroy() override;
  // While the question shows, the board takes no tap (the question covers the whole screen).
  void Update() override;

  int minLevelForPrompt() const override { return minLevelForPrompt_; }
  // Opens the question after `delay` seconds, unless it has been opened once already.
  void OpenPanel(float delay) override;
  // The panel's two buttons.
  void OpenAppStore();
  void ClosePanel();

  // The game's page in the store.
  static std::string StoreAddress();
  engine::GameObject* canvas() const { return myCanvas; }

 private:
  // Once the question has opened, the back key answers "not now".
  bool WantsBackKey() const override;
  void TakeBackKey() override { ClosePanel(); }
  const engine::GameObject& BackKeyLayer() const override;

  void OpenPanelActual();
  void DeactivateCanvas();

  engine::GameObject* myCanvas = nullptr;
  engine::Animator* myAnimator = nullptr;
};

}  // namespace game
