// Projectile flight and impact.
#include "game/characters/MoveThrownObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3Utils.h"
#include "game/support/ObjectsPool.h"
#include "game/turns/GameManager.h"

namespace game {

void MoveThrownObject::Update() {
  const engine::Vector3 flight = targetPosition - startPosition;
  const engine::Vector3 position =
      transform().position() + flight * (speed * GameManager::GameSpeedMultiplier * engine::Time::deltaTime());
  transform().SetPosition(position);
  if (engine::Vector3Utils::SqrMagnitude(flight) >= engine::Vector3Utils::SqrMagnitude(position - startPosition)) {
    return;
  }
  ObjectsPool::AddInstance(gameObject());
  if (effectAtDestinationTemplate == nullptr) {
    return;
  }
  engine::Scene& scene = gameObject().scene();
  engine::GameObject& effect = scene.Instantiate(*effectAtDestinationTemplate);
  effect.transform().SetPosition(targetPosition +
                                 kImpactOffset * engine::Vector3Utils::Normalized(startPosition - targetPosition));
  scene.Destroy(effect, kImpactLifetime);
}

}  // namespace game
