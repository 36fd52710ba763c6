// Switch targets: the default activation and the turn counter they report to.
#include "game/mechanics/ActivableElement.h"

#include "game/turns/GameManager.h"

namespace game {

void ActivableElement::Activate() {}

void ActivableElement::RaiseTurnCounter() {
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->ElementOrEnemyMoving();
  }
}

void ActivableElement::LowerTurnCounter() {
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->ElementOrEnemyMovementFinished();
  }
}

}  // namespace game
