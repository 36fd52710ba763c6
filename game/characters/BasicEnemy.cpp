// Enemy set-up and behaviour display.
#include "game/characters/BasicEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "game/turns/GameManager.h"

namespace game {

void BasicEnemy::Awake() {
  Character::Awake();
  if (behaviorDisplayAnim != nullptr) {
    behaviorDisplayAnim->gameObject().SetActive(true);
  }
}

void BasicEnemy::UpdateAnimStatus() {
  Character::UpdateAnimStatus();
  if (behaviorDisplayAnim == nullptr) {
    return;
  }
  const bool heroDead = GameManager::Instance != nullptr && GameManager::Instance->IsPlayerDead();
  if (behavior == Behavior::DontMove || heroDead) {
    behaviorDisplayAnim->SetTrigger("DontMove");
    return;
  }
  switch (behavior) {
    case Behavior::TurnRight:
      behaviorDisplayAnim->SetTrigger("TurnRight");
      break;
    case Behavior::TurnLeft:
      behaviorDisplayAnim->SetTrigger("TurnLeft");
      break;
    case Behavior::StraightLine:
      behaviorDisplayAnim->SetTrigger("StraightLine");
      break;
    case Behavior::FollowPlayer:
      behaviorDisplayAnim->SetTrigger(characterFollowing == nullptr ? "FollowPlayer" : "FollowPlayerSeen");
      break;
    case Behavior::PlayedByHuman:
    case Behavior::DontMove:
      break;
  }
}

void BasicEnemy::WaypointMoved() {}

bool BasicEnemy::HasPredictableMovement() const {
  return behavior != Behavior::DontMove && behavior != Behavior::FollowPlayer;
}

}  // namespace game
