// The pause menu of a level: retry, main menu, the game-speed slider, the sound, music and
// character-information toggles and the game rules; while it is open the board ignores the player.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Slider;
class Toggle;
}  // namespace engine

namespace game {

// Sits on the menu panel, which is active when the level is built (so its creation step runs) and
// switches itself off at once. Opening: "Show" (scale 0 → 1); closing: "Hide" (1 → 0), whose end calls
// FinishedHidding(). The slider, the character-information toggle and the rules panel are optional.
class LevelMenuManager : public engine::Component {
 public:
  static constexpr float kTimeToLoadLevel = 0.25f;

  // Scene data.
  engine::Slider* gameSpeedSlider = nullptr;
  engine::Toggle* soundFX = nullptr;
  engine::Toggle* music = nullptr;
  engine::Toggle* showCharacterInfo = nullptr;
  engine::Animator* gameRulesAnimator = nullptr;
  engine::GameObject* gameRulesPanel = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ToggleMenu();
  void FinishedHidding();
  void Retry();
  void MainMenu();
  void GameSpeedSliderValueChanged();
  void ToggleSoundFX();
  void ToggleMusic();
  void ToggleShowCharacterInfo();
  void ShowGameRules();
  // The rules' own close control (the back key does the same).
  void HideGameRules();

  bool IsAutomaticToggle() const { return automaticToggle; }

 private:
  engine::Animator* myAnimator = nullptr;
  engine::RectTransform* menuRect = nullptr;
  engine::GameObject* gameRulesPanelContent = nullptr;
  bool automaticToggle = false;
};

}  // namespace game
