// The mover of a thrown dagger or magic bolt: flies it from the thrower to the victim, then hands it back
// to the pool and leaves an impact effect.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
struct Prefab;
}

namespace game {

// Each frame moves by the whole flight × speed × GameSpeedMultiplier × deltaTime, so every flight lasts
// 1 / (speed × GameSpeedMultiplier) seconds whatever its length. In the frame it passes its target the
// projectile returns to the pool (it is not moved back onto the target) and an impact effect stands 0.2
// units before the target on the thrower's side, for one second of game time. The impact effects are
// pooled too: each projectile files one in the pool when it is made, so a landing in play builds nothing.
class MoveThrownObject : public engine::Component {
 public:
  static constexpr float kImpactOffset = 0.2f;
  static constexpr float kImpactLifetime = 1.0f;

  engine::Vector3 startPosition{0.0f};
  engine::Vector3 targetPosition{0.0f};
  const engine::Prefab* effectAtDestinationTemplate = nullptr;  // template data; may be absent
  float speed = 6.0f;                                           // flights per second at game speed 1

  void Awake() override;
  void Update() override;
};

}  // namespace game
