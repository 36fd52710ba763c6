// Intention arrows over the board.
#include "game/characters/IntentionArrows.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/board/Behavior.h"
#include "game/board/Waypoint.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/models/ModelNames.h"
#include "game/models/ModelPalette.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {

constexpr float kLift = 0.03f;  // above the tile and its lines, under the characters
// Along the step from the enemy toward its next waypoint: past the enemy's own model, so it is not hidden
// behind the enemy when the camera looks from the other side.
constexpr float kAlong = 0.75f;

bool Usable(const Waypoint* waypoint) {
  return waypoint != nullptr && waypoint->gameObject().activeInHierarchy();
}

}  // namespace

bool IntentionArrows::BoardAtRest(const GameManager& game) {
  const Player* hero = game.GetPlayer();
  return hero != nullptr && !hero->IsMoving() && game.GetElementOrEnemyMoving() == 0 && !game.IsPlayerDead() &&
         !game.levelCleared && !GameManager::DoLevelIntro;
}

const Waypoint* IntentionArrows::IntendedStep(const BasicEnemy& enemy) {
  if (enemy.IsDead() || enemy.currentWaypoint == nullptr || !enemy.gameObject().activeInHierarchy()) {
    return nullptr;
  }
  switch (enemy.behavior) {
    case Behavior::DontMove:
    case Behavior::PlayedByHuman:
      return nullptr;
    case Behavior::FollowPlayer:
      if (!enemy.IsFollowingPlayer() || !Usable(enemy.nextWaypoint) ||
          !enemy.nextWaypoint->IsNeighbour(enemy.currentWaypoint)) {
        return nullptr;
      }
      return enemy.nextWaypoint;
    default: {
      // A walker steps onto whatever is linked ahead when it moves.
      const Waypoint* ahead = enemy.currentWaypoint->GetConnectedWaypoint(enemy.currentDirection);
      return Usable(ahead) ? ahead : nullptr;
    }
  }
}

void IntentionArrows::Awake() {
  Instance = this;
  shown = PlayerPreferences::IsShowIntentions();
}

void IntentionArrows::Start() {
  const GameManager* game = GameManager::Instance;
  if (game == nullptr) {
    return;
  }
  const engine::Color tint{ModelPalette::kEnemy.r, ModelPalette::kEnemy.g, ModelPalette::kEnemy.b, 0.9f};
  for (std::size_t i = 0; i < game->GetEnemies().size(); ++i) {
    engine::GameObject& arrow = gameObject().scene().CreateGameObject("intention " + std::to_string(i), nullptr, false);
    // Over the models: an enemy stepping away from the camera would otherwise hide its own arrow.
    arrow.AddComponent<engine::SpriteRenderer>(ModelNames::kIntentionArrow, tint).overModels = true;
    arrows.push_back(&arrow);
  }
}

void IntentionArrows::LateUpdate() {
  const GameManager* game = GameManager::Instance;
  const bool atRest = shown && game != nullptr && BoardAtRest(*game);
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    const Waypoint* step = atRest ? IntendedStep(*game->GetEnemies()[i]) : nullptr;
    engine::GameObject& arrow = *arrows[i];
    if (step == nullptr) {
      if (arrow.activeSelf()) {
        arrow.SetActive(false);
      }
      continue;
    }
    // On the way from the enemy's waypoint to the next one, pointing along the step.
    const engine::Vector3 from = game->GetEnemies()[i]->currentWaypoint->transform().position();
    const engine::Vector3 to = step->transform().position();
    const engine::Vector3 along = to - from;
    arrow.transform().SetPosition(from + along * kAlong + engine::Vector3(0.0f, kLift, 0.0f));
    arrow.transform().SetRotation(engine::Quaternions::Yaw(engine::Mathf::Rad2Deg * std::atan2(along.x, along.z)));
    if (!arrow.activeSelf()) {
      arrow.SetActive(true);
    }
  }
}

void IntentionArrows::OnDestroy() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

const engine::GameObject* IntentionArrows::ArrowOf(std::size_t index) const {
  return index < arrows.size() ? arrows[index] : nullptr;
}

}  // namespace game
