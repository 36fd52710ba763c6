// The level-cleared banner.
#include "game/ui/LevelClearedBanner.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/hints/UndoManager.h"
#include "game/turns/GameManager.h"
#include "game/ui/DeathNotice.h"
#include "game/ui/MainMenuManager.h"

namespace game {

std::string_view LevelClearedBanner::TapsLine(int used, int shortest, LineBuffer& buffer) {
  const int written = shortest > 0 ? std::snprintf(buffer.data(), buffer.size(), "Taps used: %d (shortest known: %d)", used, shortest)
                                   : std::snprintf(buffer.data(), buffer.size(), "Taps used: %d", used);
  return std::string_view(buffer.data(), static_cast<std::size_t>(std::clamp(written, 0, static_cast<int>(buffer.size()) - 1)));
}

void LevelClearedBanner::Awake() {
  // The line's text gets its room with the level, so the clear itself allocates nothing.
  if (detail != nullptr) {
    detail->SetText(std::string_view(line.data(), line.size()));
    detail->SetText("");
  }
}

void LevelClearedBanner::Update() {
  const GameManager* game = GameManager::Instance;
  if (shown || game == nullptr || !game->levelCleared) {
    return;
  }
  shown = true;
  const Player* hero = game->GetPlayer();
  if (banner != nullptr) {
    if (auto* rect = banner->GetComponent<engine::RectTransform>();
        rect != nullptr && hero != nullptr && engine::Camera::main() != nullptr) {
      const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(hero->transform().position());
      const float band = DeathNotice::BandAwayFrom(at.y, static_cast<float>(engine::Screen::height()));
      rect->SetAnchors({0.5f, band}, {0.5f, band});
    }
    banner->SetActive(true);
  }
  if (detail != nullptr) {
    // The taps that changed the board, the last of them (onto the goal) still being judged.
    int used = 0;
    if (const UndoManager* undo = UndoManager::Instance) {
      used = static_cast<int>(undo->taps().size()) + (undo->Unsettled() ? 1 : 0);
    }
    detail->SetText(TapsLine(used, shortestKnown, line));
  }
  if (celebration != nullptr && hero != nullptr) {
    celebration->transform().SetPosition(hero->transform().position());
    celebration->gameObject().SetActive(true);
    celebration->Play();
  }
  const engine::SceneManager& scenes = engine::SceneManager::Get();
  if (scenes.GetActiveSceneIndex() == scenes.sceneCountInBuildSettings() - 1) {
    MainMenuManager::campaignJustCompleted = true;
  }
}

}  // namespace game
