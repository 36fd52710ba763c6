// Main menu rules.
#include "game/ui/MainMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/turns/GameManager.h"
#include "game/ui/PanelState.h"
#include "game/ui/SoundSettings.h"

namespace game {
namespace {
// Runs the menu's buttons and back key over panels whose state is read through PanelState instead
// of being kept in flags. Awake hides the level selection and the quit question and caches their
// animators; Start then reads the save, which sets the start button's label and the level that
// ContinueGame loads. The button handlers that open a panel first require the level selection and
// the quit question to be hidden, and a panel in mid-animation does not count as hidden.
constexpr float kTimeToLoadLevel = 0.25f;

void ShowPanel(engine::GameObject& panel, engine::Animator* animator) {
  if (!panel.activeSelf()) {
    // Activation restarts the panel's animation, which shows it.
    panel.SetActive(true);
  } else if (animator != nullptr) {
    animator->SetTrigger("Show");
  }
}
}  // namespace

void MainMenuManager::Awake() {
  if (levelSelectPanel != nullptr) {
    levelSelectPanel->SetActive(false);
    levelSelectPanelAnim = levelSelectPanel->GetComponent<engine::Animator>();
  }
  if (gameQuitPanel != nullptr) {
    gameQuitPanel->SetActive(false);
    gameQuitPanelAnim = gameQuitPanel->GetComponent<engine::Animator>();
    gameQuitPanelRect = gameQuitPanel->GetComponent<engine::RectTransform>();
  }
  // This static value outlives scene changes, so without the reset anything timed by it would keep
  // the speed left by the last level.
  GameManager::GameSpeedMultiplier = 1.0f;
}

void MainMenuManager::Start() {
  lastClearedLevelBuildIndex = PlayerDataSaveLoad::Instance().GetLastClearedLevelBuildIndex();
  const bool continuing = lastClearedLevelBuildIndex >= firstBuildIndex;
  // A value below firstBuildIndex counts as no progress; 0 makes ContinueGame start at index 1.
  if (!continuing) {
    lastClearedLevelBuildIndex = 0;
  }
  if (newGameContinueText != nullptr) {
    newGameContinueText->SetText(continuing ? kContinueLabel : kNewGameLabel);
  }
  if (campaignCompleteMessage != nullptr) {
    campaignCompleteMessage->SetActive(campaignJustCompleted);
  }
  // Cleared even when there is no message object, so a later visit cannot announce an old victory.
  campaignJustCompleted = false;
}

// The options panel is not counted here; ToggleOptions, OpenQuitQuestion and Update test it
// separately.
bool MainMenuManager::NothingOpen() const {
  return PanelState::IsPanelHidden(gameQuitPanel) && PanelState::IsPanelHidden(levelSelectPanel);
}

void MainMenuManager::ContinueGame() {
  if (!NothingOpen()) {
    return;
  }
  SoundSettings::Click();
  GameManager::DoLevelIntro = true;
  // Indices start at 0, so with 11 scenes lastScene is 10: a save at 4 loads 5, while saves at 10
  // or 14 load 10.
  const int lastScene = engine::SceneManager::Get().sceneCountInBuildSettings() - 1;
  // The last level is played again once it is cleared. A save from a longer campaign (its last cleared
  // level beyond this one's end) plays the last level too, instead of going round to this menu again.
  const int index = lastClearedLevelBuildIndex >= lastScene ? lastScene : lastClearedLevelBuildIndex + 1;
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->LoadLevel(index, kTimeToLoadLevel);
  }
}

void MainMenuManager::ToggleLevelSelect() {
  if (!NothingOpen() || levelSelectPanel == nullptr) {
    return;
  }
  SoundSettings::Click();
  if (!levelSelectPanel->activeSelf()) {
    // The first opening ends here; the trigger and the return to the top serve later openings,
    // when the object is already active.
    levelSelectPanel->SetActive(true);
    return;
  }
  if (levelSelectPanelAnim != nullptr) {
    levelSelectPanelAnim->SetTrigger("Show");
  }
  // The list starts at its top again.
  if (auto* grid = levelSelectPanel->GetComponentInChildren<engine::GridLayoutGroup>(true)) {
    grid->transform().SetPosition(engine::Vector3(0.0f));
    if (auto* rect = grid->GetComponent<engine::RectTransform>()) {
      // An anchored y of 0 is also what ScrollArea treats as its unscrolled position.
      rect->anchoredPosition = engine::Vector2(0.0f, 0.0f);
    }
  }
}

void MainMenuManager::CloseLevelSelect() {
  // Open means a scale of exactly 1, so a click during the show or hide animation sets no further
  // trigger.
  if (PanelState::IsPanelOpen(levelSelectPanel) && levelSelectPanelAnim != nullptr) {
    SoundSettings::Click();
    levelSelectPanelAnim->SetTrigger("Hide");
  }
}

void MainMenuManager::ToggleOptions() {
  if (!NothingOpen() || optionPanel == nullptr || !PanelState::IsPanelHidden(optionPanel)) {
    return;
  }
  SoundSettings::Click();
  ShowPanel(*optionPanel, optionPanel->GetComponent<engine::Animator>());
}

// Looks only at the quit question itself; both callers first make sure that the level selection
// and the options are hidden.
void MainMenuManager::ShowQuitPanel() {
  if (gameQuitPanel == nullptr) {
    return;
  }
  if (!gameQuitPanel->activeSelf()) {
    SoundSettings::Click();
    gameQuitPanel->SetActive(true);
  } else if (PanelState::IsPanelHidden(gameQuitPanel) && gameQuitPanelAnim != nullptr) {
    SoundSettings::Click();
    gameQuitPanelAnim->SetTrigger("Show");
  }
}

void MainMenuManager::OpenQuitQuestion() {
  if (NothingOpen() && PanelState::IsPanelHidden(optionPanel)) {
    ShowQuitPanel();
  }
}

void MainMenuManager::DontQuitGame() {
  if (PanelState::IsPanelOpen(gameQuitPanel) && gameQuitPanelAnim != nullptr) {
    gameQuitPanelAnim->SetTrigger("Hide");
  }
}

void MainMenuManager::QuitGame() {
  engine::Application::Quit();
}

void MainMenuManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    // Must come before the next test, which returns for a level selection that is not hidden and
    // would swallow the key.
    if (PanelState::IsPanelOpen(levelSelectPanel)) {
      levelSelectPanelAnim->SetTrigger("Hide");
      return;
    }
    // An open options panel answers the key in its own Update. A panel in mid-animation uses the
    // key up without effect.
    if (!PanelState::IsPanelHidden(optionPanel) || !PanelState::IsPanelHidden(levelSelectPanel) ||
        gameQuitPanel == nullptr) {
      return;
    }
    if (PanelState::IsPanelOpen(gameQuitPanel)) {
      gameQuitPanelAnim->SetTrigger("Hide");
    } else {
      ShowQuitPanel();
    }
    return;
  }
  // A press outside the question's rectangle counts as "no". It is heeded only at full scale, so
  // presses during the animation do nothing.
  if (PanelState::IsPanelOpen(gameQuitPanel) && engine::Input::GetMouseButtonDown(0) && gameQuitPanelRect != nullptr) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (!gameQuitPanelRect->GetScreenRect().Contains(engine::Vector2(pointer.x, pointer.y))) {
      gameQuitPanelAnim->SetTrigger("Hide");
    }
  }
}

}  // namespace game
