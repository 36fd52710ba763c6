// The reach of long-range enemies drawn on the board.
#include "game/characters/ReachMarkers.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/camera/GroundPlane.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/IntentionArrows.h"
#include "game/models/ModelNames.h"
#include "game/models/ModelPalette.h"
#include "game/turns/GameManager.h"

namespace game {

// Shows which tiles long-range enemies can strike by switching ready-made tile marks on and off.
// Start makes a hidden near and far pair for each enemy in the turn controller's list, and
// LateUpdate then picks the enemies to show and places their pairs. Pair and enemy are matched by
// index alone, so the list must keep its order and not shrink below its size at Start. ReachOf
// itself reads only the board and the enemy's state, and gives an empty reach for an enemy that is
// dead, inactive or on no waypoint.
ReachMarkers::Reach ReachMarkers::ReachOf(const BasicEnemy& enemy) {
  const GameManager* game = GameManager::Instance;
  if (game == nullptr || enemy.IsDead() || !enemy.CanKillLongRange() || enemy.currentWaypoint == nullptr ||
      !enemy.gameObject().activeInHierarchy()) {
    return {};
  }
  const engine::Vector3 step = DirectionUtils::GetDirectionVector(enemy.currentDirection);
  const engine::Vector3 from = enemy.currentWaypoint->transform().position();
  Reach reach;
  reach.near = game->GetWaypointAtPos(from + step);
  // A gap in the board does not stop the strike, only a character on the near tile does. With a
  // step of (1, 0, 0) from (2, 0, 3), near is sought at (3, 0, 3) and far at (4, 0, 3).
  if (reach.near == nullptr || reach.near->characterOnWaypoint == nullptr) {
    reach.far = game->GetWaypointAtPos(from + 2.0f * step);
  }
  return reach;
}

void ReachMarkers::Awake() {
  Instance = this;
}

void ReachMarkers::OnDestroy() {
  // A newer instance may have taken the slot already; the old one must not clear it.
  if (Instance == this) {
    Instance = nullptr;
  }
}

void ReachMarkers::Start() {
  const GameManager* game = GameManager::Instance;
  if (game == nullptr) {
    return;
  }
  const engine::Color tint{ModelPalette::kEnemy.r, ModelPalette::kEnemy.g, ModelPalette::kEnemy.b, 0.85f};
  for (std::size_t i = 0; i < game->GetEnemies().size(); ++i) {
    // Near before far gives enemy i the marks 2i and 2i + 1, the layout LateUpdate and MarkOf
    // count on.
    for (const char* which : {" near", " far"}) {
      engine::GameObject& mark =
          gameObject().scene().CreateGameObject("reach " + std::to_string(i) + which, nullptr, false);
      mark.AddComponent<engine::SpriteRenderer>(ModelNames::kReach, tint);
      marks_.push_back(&mark);
    }
  }
}

const BasicEnemy* ReachMarkers::PointedEnemy() const {
  const engine::Camera* camera = engine::Camera::main();
  const GameManager* game = GameManager::Instance;
  engine::Vector3 hit;
  if (camera == nullptr || game == nullptr ||
      !GroundPlane::ScreenPointToGround(*camera, GroundPlane::Make(), engine::Input::mousePosition(), hit)) {
    return nullptr;
  }
  const Waypoint* tile = game->GetWaypointAtPos(engine::Vector3(engine::Mathf::RoundHalfEven(hit.x), 0.0f,
                                                                engine::Mathf::RoundHalfEven(hit.z)));
  if (tile == nullptr || tile->characterOnWaypoint == nullptr || !tile->characterOnWaypoint->IsEnemy()) {
    return nullptr;
  }
  // The cast holds only while every character that answers true to IsEnemy is a BasicEnemy.
  return static_cast<const BasicEnemy*>(tile->characterOnWaypoint);
}

void ReachMarkers::Place(engine::GameObject& mark, const Waypoint* tile) {
  if (tile == nullptr) {
    if (mark.activeSelf()) {
      mark.SetActive(false);
    }
    return;
  }
  // The mark is moved before it is switched on, so it never appears on its former tile.
  mark.transform().SetPosition(tile->transform().position() + engine::Vector3(0.0f, kLift, 0.0f));
  if (!mark.activeSelf()) {
    mark.SetActive(true);
  }
}

void ReachMarkers::LateUpdate() {
  const GameManager* game = GameManager::Instance;
  const bool atRest = game != nullptr && IntentionArrows::BoardAtRest(*game);
  const BasicEnemy* pointed = atRest && !alwaysShown ? PointedEnemy() : nullptr;
  for (std::size_t i = 0; i * 2 + 1 < marks_.size(); ++i) {
    // The list is read only at rest, which also rules out a missing turn controller; a null enemy
    // leads to an empty reach, and that hides both marks.
    const BasicEnemy* enemy = atRest ? game->GetEnemies()[i] : nullptr;
    const bool shown = enemy != nullptr && (alwaysShown || enemy == pointed);
    const Reach reach = shown ? ReachOf(*enemy) : Reach{};
    Place(*marks_[i * 2], reach.near);
    Place(*marks_[i * 2 + 1], reach.far);
  }
}

const engine::GameObject* ReachMarkers::MarkOf(std::size_t index, bool far) const {
  const std::size_t at = index * 2 + (far ? 1 : 0);
  return at < marks_.size() ? marks_[at] : nullptr;
}

}  // namespace game
