// Character information pages.
#include "game/ui/CharacterInfoUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Animator.h"
#include "game/turns/GameManager.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/NewCharacterInfoManager.h"
#include "game/ui/SoundSettings.h"

namespace game {

// Shows one class's page at a time and keeps its open state in the animator's "Show" flag alone.
// Awake publishes the object both as Instance and as the registered panel, and OnDestroy withdraws
// both. Show sets the flag and picks the page; Hide clears it, whether reached from Close, the
// back key or the menu.
void CharacterInfoUI::Awake() {
  Instance = this;
  CharacterInfoPanel::Register(this);
  animator = GetComponent<engine::Animator>();
}

void CharacterInfoUI::OnDestroy() {
  // If another panel's Awake has since taken Instance, destroying this one must leave that pointer
  // alone.
  if (Instance == this) {
    Instance = nullptr;
  }
  CharacterInfoPanel::Unregister(this);
}

void CharacterInfoUI::Show(bool isPlayer, Character::CharacterClass characterClass) {
  // Returning before the flags are touched keeps a page that was held back from counting as seen.
  if (engine::SceneManager::Get().GetActiveSceneIndex() < kFirstSceneWithInfo ||
      !PlayerPreferences::IsShowCharacterInfo()) {
    return;
  }
  // At most one flag is set per call: if the first two enemy pages are both about knights, the
  // second sets the thief flag. With all flags set the page still opens.
  if (isPlayer) {
    if (!PlayerPreferences::IsPlayerInfoSeen()) {
      PlayerPreferences::SetPlayerInfoSeen();
    }
  } else if (!PlayerPreferences::IsEnemyKnightInfoSeen()) {
    // The enemy flags count pages seen, in this order, whatever class the page was about.
    PlayerPreferences::SetEnemyKnightInfoSeen();
  } else if (!PlayerPreferences::IsEnemyThiefInfoSeen()) {
    PlayerPreferences::SetEnemyThiefInfoSeen();
  } else if (!PlayerPreferences::IsEnemyWizardInfoSeen()) {
    PlayerPreferences::SetEnemyWizardInfoSeen();
  }
  SoundSettings::Click();
  if (animator != nullptr) {
    animator->SetBool("Show", true);
  }
  if (knightInfoPanel != nullptr) {
    // Setting each page on or off by comparison also puts away the one left from an earlier call.
    knightInfoPanel->SetActive(characterClass == Character::CharacterClass::Knight);
  }
  if (thiefInfoPanel != nullptr) {
    thiefInfoPanel->SetActive(characterClass == Character::CharacterClass::Thief);
  }
  if (wizardInfoPanel != nullptr) {
    wizardInfoPanel->SetActive(characterClass == Character::CharacterClass::Wizard);
  }
}

bool CharacterInfoUI::WantsBackKey() const {
  return animator != nullptr && gameObject().activeInHierarchy() && animator->GetBool("Show");
}

void CharacterInfoUI::Close() {
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->usedPlayerLocator = true;
  }
  Hide();
}

void CharacterInfoUI::Hide() {
  SoundSettings::Click();
  if (animator != nullptr) {
    animator->SetBool("Show", false);
  }
}

std::optional<CharacterInfoPanel::MarkerInfo> CharacterInfoUI::DescribeNewCharacterMarker(
    const engine::GameObject& marker) const {
  const auto* manager = marker.GetComponent<NewCharacterInfoManager>();
  if (manager == nullptr) {
    return std::nullopt;
  }
  return MarkerInfo{manager->isPlayer, manager->characterClass};
}

}  // namespace game
