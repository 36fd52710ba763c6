// The new-character marker.
#include "game/ui/NewCharacterInfoManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "game/persistence/PlayerPreferences.h"

namespace game {

void NewCharacterInfoManager::Start() {
  using Class = Character::CharacterClass;
  // The tests run in this order; the last one holds once every enemy page has been seen, whatever the class.
  const bool seen = (isPlayer && PlayerPreferences::IsPlayerInfoSeen()) ||
                    (characterClass == Class::Knight && PlayerPreferences::IsEnemyKnightInfoSeen()) ||
                    (characterClass == Class::Thief && PlayerPreferences::IsEnemyThiefInfoSeen()) ||
                    PlayerPreferences::IsEnemyWizardInfoSeen();
  if (seen) {
    gameObject().SetActive(false);
    return;
  }
  if (characterLocator != nullptr) {
    characterLocator->SetBool("Active", true);
  }
}

}  // namespace game
