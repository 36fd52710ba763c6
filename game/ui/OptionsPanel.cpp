// Main-menu options.
#include "game/ui/OptionsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Toggle.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/PanelState.h"
#include "game/ui/SoundSettings.h"

namespace game {

// Ties four toggles to the stored preferences: Awake copies the stored choices into them, and each
// handler later reads its toggle's new state and passes it on. Sound and music go through
// SoundSettings, the other two straight to PlayerPreferences. Close hides the panel through its
// animator and ignores calls while the panel is still moving.
void OptionsPanel::Awake() {
  animator = GetComponent<engine::Animator>();
  // Stays raised over all the SetIsOn calls below, so a handler run by one of them returns at once
  // instead of applying or storing the value it was just given.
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
  if (showIntentions != nullptr) {
    showIntentions->SetIsOn(PlayerPreferences::IsShowIntentions());
  }
  automaticToggle = false;
}

void OptionsPanel::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    Close();
  }
}

void OptionsPanel::ToggleSoundFX() {
  if (!automaticToggle && soundFX != nullptr) {
    SoundSettings::ApplyFX(soundFX->isOn());
  }
}

void OptionsPanel::ToggleMusic() {
  if (!automaticToggle && music != nullptr) {
    SoundSettings::ApplyMusic(music->isOn());
  }
}

void OptionsPanel::ToggleShowCharacterInfo() {
  if (!automaticToggle && showCharacterInfo != nullptr) {
    PlayerPreferences::SetShowCharacterInfo(showCharacterInfo->isOn());
  }
}

void OptionsPanel::ToggleShowIntentions() {
  if (automaticToggle || showIntentions == nullptr) {
    return;
  }
  PlayerPreferences::SetShowIntentions(showIntentions->isOn());
}

void OptionsPanel::Close() {
  if (PanelState::IsPanelOpen(&gameObject()) && animator != nullptr) {
    SoundSettings::Click();
    animator->SetTrigger("Hide");
  }
}

}  // namespace game
