// Turntables: the eased quarter turn and the carried character's new facing.
#include "game/mechanics/RotateWaypoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/board/Waypoint.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Character.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {
// The turn is finished in one step once it is this close to its target.
constexpr float kLastStepDegrees = 1.0f;
}  // namespace

void RotateWaypoint::Awake() {
  speed *= 1.5f;
}

void RotateWaypoint::Activate() {
  // A switched-off element cannot move: counting its activation would keep the turn waiting for ever.
  if (!gameObject().activeInHierarchy()) {
    return;
  }
  StartCoroutine(ActivateCo());
}

engine::Coroutine RotateWaypoint::ActivateCo() {
  RaiseTurnCounter();
  co_await engine::WaitForSeconds(kActivationDelay / GameManager::GameSpeedMultiplier);
  // An earlier activation still turning goes first; this one then adds its own quarter turn.
  while (rotate) {
    co_await engine::WaitForNextFrame();
  }
  rotate = true;
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->PlayBlockMoving(transform().position());
  }
  targetRotation = 90.0f;
  rotationSoFar = 0.0f;
  if (targetWaypoint != nullptr) {
    if (Character* occupant = targetWaypoint->characterOnWaypoint; occupant != nullptr && occupant->IsEnemy()) {
      if (auto* enemy = dynamic_cast<BasicEnemy*>(occupant)) {
        enemy->HideBehaviorDisplay();
      }
    }
  }
}

void RotateWaypoint::Update() {
  if (!rotate) {
    return;
  }
  float step = (targetRotation - rotationSoFar) * speed * GameManager::GameSpeedMultiplier * engine::Time::deltaTime();
  if (rotationSoFar + step >= targetRotation - kLastStepDegrees) {
    step = targetRotation - rotationSoFar;
  }
  rotationSoFar += step;
  transform().RotateAroundOwnUp(step);
  Character* occupant = targetWaypoint != nullptr ? targetWaypoint->characterOnWaypoint : nullptr;
  if (occupant != nullptr) {
    occupant->transform().RotateAroundOwnUp(step);
  }
  if (rotationSoFar >= targetRotation) {
    rotate = false;
    Arrive();
  }
}

void RotateWaypoint::Arrive() {
  if (targetWaypoint != nullptr && targetWaypoint->characterOnWaypoint != nullptr) {
    targetWaypoint->characterOnWaypoint->ArrivedAtNewRotation();
  }
  LowerTurnCounter();
}

}  // namespace game
