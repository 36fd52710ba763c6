// Dressing the off-screen hero indicator and selecting its hero.
#include "game/camera/PlayerLocator.h"

#include "engine/ui/Image.h"
#include "game/characters/Player.h"
#include "game/turns/GameManager.h"

namespace game {

// Binds the indicator to one hero, paints its three images from the class data, and lets a press
// select that hero. SetPlayer has to run before SelectPlayer can act, because it fills the handle
// that SelectPlayer resolves. Each call repaints every image that is set, so a pooled indicator
// keeps nothing of its former hero.
void PlayerLocator::SetPlayer(Player& newPlayer) {
  player_ = engine::ComponentHandle<Player>(newPlayer.gameObject().handle(), &newPlayer);
  const std::string* icon = &wizardIcon;
  engine::Color color = wizardColor;
  switch (newPlayer.characterClass) {
    case Character::CharacterClass::Knight:
      icon = &knightIcon;
      color = knightColor;
      break;
    case Character::CharacterClass::Thief:
      icon = &thiefIcon;
      color = thiefColor;
      break;
    default:  // Wizard, and any value outside the three classes
      break;
  }
  if (playerIcon != nullptr) {
    playerIcon->sprite = *icon;
  }
  if (outline != nullptr) {
    outline->color = color;
  }
  if (background != nullptr) {
    // With the default factor 0.4, a red of 0.30 becomes 0.12; alpha is set to 1 instead of being
    // scaled, so the disc stays opaque.
    background->color = engine::Color{color.r * backgroundColorFactor, color.g * backgroundColorFactor,
                                      color.b * backgroundColorFactor, 1.0f};
  }
}

void PlayerLocator::SelectPlayer() {
  Player* hero = player_.Get();
  if (hero == nullptr || GameManager::DoLevelIntro || GameManager::Instance == nullptr) {
    return;
  }
  GameManager::Instance->usedPlayerLocator = true;
  GameManager::Instance->SwitchPlayer(hero);
}

}  // namespace game
