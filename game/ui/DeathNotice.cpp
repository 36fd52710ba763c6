// The death notice.
#include "game/ui/DeathNotice.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {
// Update compares the turn controller's report with showing and acts only on a change, so the
// banner is filled and placed once per death. The words wait in the static told until then.
constexpr float kLowerBand = 0.2f;
constexpr float kUpperBand = 0.8f;
}  // namespace

void DeathNotice::Tell(std::string words) {
  told = std::move(words);
}

void DeathNotice::Awake() {
  Instance = this;
  // The words are static and outlive a scene, so leftovers are dropped here.
  told.clear();
}

void DeathNotice::OnDestroy() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

float DeathNotice::BandAwayFrom(float y, float height) {
  // On a screen 1000 high, y = 700 gives 0.2, while exactly 500 gives 0.8.
  return y > height * 0.5f ? kLowerBand : kUpperBand;
}

void DeathNotice::Update() {
  const GameManager* game = GameManager::Instance;
  const bool dead = game != nullptr && game->IsPlayerDead();
  if (dead == showing || banner == nullptr) {
    return;
  }
  // Leaving showing unchanged makes the next frame try again.
  if (dead && told.empty()) {
    return;  // nothing said about this death (yet)
  }
  showing = dead;
  if (!dead) {
    banner->SetActive(false);
    return;
  }
  if (text != nullptr) {
    text->SetText(told);
  }
  // Used words are cleared so that a later death waits for its own.
  told.clear();
  if (auto* rect = banner->GetComponent<engine::RectTransform>()) {
    float band = kUpperBand;
    const engine::Camera* camera = engine::Camera::main();
    if (camera != nullptr && game->GetPlayer() != nullptr) {
      const engine::Vector3 at = camera->WorldToScreenPoint(game->GetPlayer()->transform().position());
      band = BandAwayFrom(at.y, static_cast<float>(engine::Screen::height()));
    }
    rect->SetAnchors({0.5f, band}, {0.5f, band});
  }
  banner->SetActive(true);
}

}  // namespace game
