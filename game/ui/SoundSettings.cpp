// Sound switches from the menus.
#include "game/ui/SoundSettings.h"

#include "game/audio/SoundManager.h"
#include "game/persistence/PlayerPreferences.h"

namespace game {

// Passes a sound choice to the live sound manager, plays the click, then stores the choice. With
// no sound manager the switch and the click are skipped, but the preference is still written, so
// the choice is not lost.
void SoundSettings::ApplyFX(bool enabled) {
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->SetFXEnabled(enabled);
  }
  Click();
  PlayerPreferences::SetFXEnabled(enabled);
}

void SoundSettings::ApplyMusic(bool enabled) {
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->SetMusicEnabled(enabled);
  }
  Click();
  PlayerPreferences::SetMusicEnabled(enabled);
}

void SoundSettings::Click(bool adaptToGameSpeed) {
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->PlayMenuClick(adaptToGameSpeed);
  }
}

}  // namespace game
