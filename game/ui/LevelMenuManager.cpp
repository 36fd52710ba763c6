// In-level menu rules.
#include "game/ui/LevelMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/turns/GameManager.h"
#include "game/ui/BoardHold.h"
#include "game/ui/CharacterInfoPanel.h"
#include "game/ui/SoundSettings.h"

namespace game {
namespace {
// Runs the in-level menu as a panel that switches itself off on creation and is then driven by
// ToggleMenu. Opening activates the object, sets menuOpen on the GameManager and triggers "Show".
// Closing only triggers "Hide"; FinishedHidding later switches the object off and releases the
// board. The horizontal scale tells a resting panel from a moving one, so both Update and
// ToggleMenu read it before they act.
constexpr int kTargetFrameRate = 60;

// False when there is no GameManager, so the menu can still be opened and stays open without one.
bool LevelOver() {
  const GameManager* game = GameManager::Instance;
  return game != nullptr && (game->levelCleared || game->IsPlayerDead());
}
}  // namespace

void LevelMenuManager::Awake() {
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  gameObject().SetActive(false);
  // Start adds the slider's listener later, so setting the value here does not reach
  // GameSpeedSliderValueChanged through it and plays no click.
  if (gameSpeedSlider != nullptr) {
    gameSpeedSlider->SetValue(GameManager::GameSpeedMultiplier);
  }
  myAnimator = GetComponent<engine::Animator>();
  menuRect = GetComponent<engine::RectTransform>();
  // While this flag is up the three toggle handlers return at once, so copying the stored choices
  // into the toggles does not apply or store them again.
  automaticToggle = true;
  if (soundFX != nullptr) {
    soundFX->SetIsOn(PlayerPreferences::IsFXEnabled());
  }
  if (music != nullptr) {
    music->SetIsOn(PlayerPreferences::IsMusicEnabled());
  }
  if (showCharacterInfo != nullptr) {
    showCharacterInfo->SetIsOn(PlayerPreferences::IsShowCharacterInfo());
  }
  automaticToggle = false;
  // The panel's first child, not the panel, tells Update whether the rules are showing:
  // HideGameRules only lowers "Show" and leaves the panel object active.
  if (gameRulesPanel != nullptr && gameRulesPanel->ChildCount() > 0) {
    gameRulesPanelContent = &gameRulesPanel->ChildObject(0);
  }
}

void LevelMenuManager::Start() {
  if (gameSpeedSlider != nullptr) {
    gameSpeedSlider->onValueChanged.AddListener([this](float) { GameSpeedSliderValueChanged(); });
  }
}

void LevelMenuManager::Update() {
  // The rules come first: returning here lets one Escape close the rules without also closing the
  // menu beneath them.
  if (gameRulesPanelContent != nullptr && gameRulesPanelContent->activeInHierarchy()) {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && gameRulesAnimator != nullptr) {
      gameRulesAnimator->SetBool("Show", false);
    }
    return;
  }
  // Only a fully open menu reacts. At a scale of 0.6, halfway through an animation, a click or
  // Escape is ignored.
  if (transform().localScale().x != 1.0f || myAnimator == nullptr) {
    return;
  }
  if (engine::Input::GetMouseButtonDown(0) && menuRect != nullptr) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (!menuRect->GetScreenRect().Contains(engine::Vector2(pointer.x, pointer.y))) {
      myAnimator->SetTrigger("Hide");
    }
  }
  // A level that ends while the menu is open closes it without any input.
  if (LevelOver() || engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    myAnimator->SetTrigger("Hide");
  }
}

void LevelMenuManager::ToggleMenu() {
  if (LevelOver()) {
    return;
  }
  const float scale = transform().localScale().x;
  // A press during an animation is dropped: 0.4 returns here, while 0 and 1 go on to open or
  // close.
  if (scale > 0.0f && scale < 1.0f) {
    return;
  }
  SoundSettings::Click();
  if (gameObject().activeSelf()) {
    if (myAnimator != nullptr) {
      myAnimator->SetTrigger("Hide");
    }
    return;
  }
  gameObject().SetActive(true);
  // Set as soon as the opening begins, so the board is already held during the "Show" animation.
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->menuOpen = true;
  }
  if (myAnimator != nullptr) {
    myAnimator->SetTrigger("Show");
  }
  if (CharacterInfoPanel* panel = CharacterInfoPanel::Registered()) {
    panel->Hide();
  }
}

void LevelMenuManager::FinishedHidding() {
  // Forces the scale to exactly 0, since a leftover such as 0.01 would make ToggleMenu take the
  // menu for a moving one and refuse to open it again.
  transform().SetLocalScale(engine::Vector3(0.0f));
  gameObject().SetActive(false);
  // The board stays blocked while a question still shows.
  BoardHold::Release();
}

void LevelMenuManager::Retry() {
  SoundSettings::Click();
  if (myAnimator != nullptr) {
    // The closing animation keeps pace with the game: a multiplier of 2 plays it twice as fast.
    myAnimator->speed = GameManager::GameSpeedMultiplier;
    myAnimator->SetTrigger("Hide");
  }
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->LoadLevel(engine::SceneManager::Get().GetActiveSceneIndex(), kTimeToLoadLevel);
  }
}

void LevelMenuManager::MainMenu() {
  SoundSettings::Click();
  if (myAnimator != nullptr) {
    myAnimator->SetTrigger("Hide");
  }
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->LoadLevel(0, kTimeToLoadLevel);
  }
}

void LevelMenuManager::GameSpeedSliderValueChanged() {
  // The slider needs no null test on this path, as Start adds the listener only when there is one.
  // The multiplier is static, so Awake can show it again in the next level.
  GameManager::GameSpeedMultiplier = gameSpeedSlider->value();
  SoundSettings::Click(true);
}

void LevelMenuManager::ToggleSoundFX() {
  if (automaticToggle || soundFX == nullptr) {
    return;
  }
  SoundSettings::ApplyFX(soundFX->isOn());
}

void LevelMenuManager::ToggleMusic() {
  if (automaticToggle || music == nullptr) {
    return;
  }
  SoundSettings::ApplyMusic(music->isOn());
}

void LevelMenuManager::ToggleShowCharacterInfo() {
  if (automaticToggle || showCharacterInfo == nullptr) {
    return;
  }
  PlayerPreferences::SetShowCharacterInfo(showCharacterInfo->isOn());
}

void LevelMenuManager::ShowGameRules() {
  if (gameRulesPanel == nullptr) {
    return;
  }
  gameRulesPanel->SetActive(true);
  if (gameRulesAnimator != nullptr) {
    gameRulesAnimator->SetBool("Show", true);
  }
}

void LevelMenuManager::HideGameRules() {
  if (gameRulesAnimator != nullptr) {
    gameRulesAnimator->SetBool("Show", false);
  }
}

}  // namespace game
