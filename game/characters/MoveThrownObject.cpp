// Projectile flight and impact.
#include "game/characters/MoveThrownObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3Utils.h"
#include "game/support/ObjectsPool.h"
#include "game/support/ObjectsPooler.h"
#include "game/turns/GameManager.h"

namespace game {

void MoveThrownObject::Awake() {
  if (effectAtDestinationTemplate != nullptr) {
    ObjectsPool::PreLoadInstances(*effectAtDestinationTemplate, 1, nullptr);
  }
}

void MoveThrownObject::Update() {
  const engine::Vector3 flight = targetPosition - startPosition;
  // The step is a share of the whole flight: at speed 6, multiplier 1 and a 0.02 s frame it is
  // 0.12, so the ninth frame, at 1.08, passes the target.
  const engine::Vector3 position =
      transform().position() + flight * (speed * GameManager::GameSpeedMultiplier * engine::Time::deltaTime());
  transform().SetPosition(position);
  // Compares squared distances from the start, so the flight goes on until the projectile is
  // farther out than its target.
  if (engine::Vector3Utils::SqrMagnitude(flight) >= engine::Vector3Utils::SqrMagnitude(position - startPosition)) {
    return;
  }
  // Handed back before the effect is considered, so a projectile without an effect template
  // returns to the pool too.
  ObjectsPool::AddInstance(gameObject());
  if (effectAtDestinationTemplate == nullptr) {
    return;
  }
  engine::GameObject& effect = ObjectsPool::GetInstance(*effectAtDestinationTemplate, nullptr);
  effect.transform().SetPosition(targetPosition +
                                 kImpactOffset * engine::Vector3Utils::Normalized(startPosition - targetPosition));
  ObjectsPooler::HandBackAfter(effect, kImpactLifetime);
}

}  // namespace game
