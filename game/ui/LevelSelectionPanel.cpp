// Level selection entries.
#include "game/ui/LevelSelectionPanel.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/persistence/Records.h"
#include "game/turns/GameManager.h"
#include "game/ui/SoundSettings.h"

namespace game {

// Colours a level's entry once from the saved progress, then waits for its picture. Awake settles
// what is open, cleared or locked and sets the button, lock and par mark to match. Update then
// looks in the sprite library each frame until the picture is there, and pictureShown ends that
// search for good. LoadLevel asks for the intro before it hands the level to the GameManager.
void LevelSelectionPanel::Awake() {
  const PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  const int last = save.GetLastClearedLevelBuildIndex();
  const bool cleared = save.IsLevelCleared(levelBuildIndex);
  // The two levels after the last cleared one are open, and so is every cleared level.
  const bool open = cleared || levelBuildIndex <= last + 2;
  // With 3 as the last cleared level, level 5 is open and level 6 is locked, unless level 6 is
  // itself marked as cleared.
  if (levelImage != nullptr) {
    levelImage->color = open ? kWhite : kLockedGrey;
  }
  // Cleared is tested first, so a cleared level beyond the open range still gets gold.
  const engine::Color frame = cleared ? kClearedGold : (levelBuildIndex > last + 2 ? kLockedGrey : kWhite);
  if (levelImageBackground != nullptr) {
    levelImageBackground->color = frame;
  }
  if (levelTitleText != nullptr) {
    levelTitleText->color = open ? frame : kLockedTitle;
  }
  if (lockIcon != nullptr) {
    lockIcon->SetActive(!open);
  }
  if (levelButton != nullptr) {
    levelButton->gameObject().SetActive(open);
  }
  if (parMark != nullptr) {
    const std::optional<int> best = Records::Instance().Best(recordKey);
    // A level without a record has no best value and stays unmarked. At par 12, a best of 12 earns
    // the mark and 13 does not.
    parMark->SetActive(par > 0 && best && *best <= par);
  }
}

std::string LevelSelectionPanel::PictureSprite(int buildIndex) {
  return "level.picture." + std::to_string(buildIndex);
}

void LevelSelectionPanel::Update() {
  if (pictureShown || levelImage == nullptr) {
    return;
  }
  if (pictureSprite.empty()) {
    pictureSprite = PictureSprite(levelBuildIndex);
  }
  if (!engine::SpriteLibrary::Get().Contains(pictureSprite)) {
    return;
  }
  pictureShown = true;
  levelImage->sprite = pictureSprite;
  levelImage->preserveAspect = true;
  // The plan goes only after the picture is set, so the entry is not left blank while it waits.
  if (levelMap != nullptr) {
    levelMap->SetActive(false);
  }
}

void LevelSelectionPanel::LoadLevel() {
  SoundSettings::Click();
  GameManager::DoLevelIntro = true;
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->LoadLevel(levelBuildIndex, 0.25f);
  }
}

}  // namespace game
