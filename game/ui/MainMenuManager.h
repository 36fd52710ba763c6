// The main menu (scene 0): the start button's "New Game" / "Continue", the level selection, the options
// panel and the quit question, and the back key.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The level selection and the quit question start inactive; once shown they stay active and alternate
// between scale 1 (open) and 0 (hidden) through their "Show" and "Hide" animations.
class MainMenuManager : public engine::Component {
 public:
  static constexpr std::string_view kNewGameLabel = "New Game";
  static constexpr std::string_view kContinueLabel = "Continue";

  // Scene data.
  engine::Text* newGameContinueText = nullptr;
  engine::GameObject* levelSelectPanel = nullptr;
  engine::GameObject* gameQuitPanel = nullptr;
  engine::GameObject* optionPanel = nullptr;
  int firstBuildIndex = 1;
  int lastClearedLevelBuildIndex = 0;
  // Shown when the player has just cleared the campaign's last level; optional.
  engine::GameObject* campaignCompleteMessage = nullptr;

  // Set when the last level of the campaign is cleared; the next main menu tells the player and clears it.
  static inline thread_local bool campaignJustCompleted = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The start button: the next level to play, with its intro.
  void ContinueGame();
  // The level-selection button: only opens; the back key closes it.
  void ToggleLevelSelect();
  // The level selection's own back button: closes it when open, as the back key does.
  void CloseLevelSelect();
  // The options button: opens the options panel, which closes itself.
  void ToggleOptions();
  // The quit button: opens the quit question, as the back key does when nothing else is open.
  void OpenQuitQuestion();
  void DontQuitGame();
  void QuitGame();

 private:
  bool NothingOpen() const;
  // Activates the quit question, or shows it again once hidden; nothing while it animates or is open.
  void ShowQuitPanel();

  engine::Animator* levelSelectPanelAnim = nullptr;
  engine::Animator* gameQuitPanelAnim = nullptr;
  engine::RectTransform* gameQuitPanelRect = nullptr;
};

}  // namespace game
