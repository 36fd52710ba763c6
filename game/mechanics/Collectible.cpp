// Collectibles: the spin, the bob and the burst.
#include "game/mechanics/Collectible.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleSystem.h"

namespace game {

// Lifts a pick-up's model off its object when created, turns and bobs it each frame, and on
// collection swaps the model and the light for a particle burst. Awake puts the three objects into
// their uncollected state whatever the level left active, and binds modelTransform, without which
// Update does nothing. Collected reverses that state and leaves a delayed call to switch the burst
// off.
void Collectible::Awake() {
  modelTransform = collectibleModel != nullptr ? &collectibleModel->transform() : nullptr;
  if (modelTransform != nullptr) {
    modelTransform->SetPosition(transform().position() + up * kModelHeight);
  }
  for (engine::GameObject* shown : {pointLight, collectibleModel}) {
    if (shown != nullptr) {
      shown->SetActive(true);
    }
  }
  if (collectParticlesEffect != nullptr) {
    collectParticlesEffect->SetActive(false);
    // The burst is first switched on in play: its particles get their room now.
    std::vector<engine::ParticleSystem*> bursts;
    collectParticlesEffect->GetComponentsInChildren(bursts, true);
    for (engine::ParticleSystem* burst : bursts) {
      burst->ReservePool();
    }
  }
}

void Collectible::Update() {
  if (modelTransform == nullptr) {
    return;
  }
  const float dt = engine::Time::deltaTime();
  modelTransform->RotateAroundOwnUp(rotationSpeed * dt);
  // With the default values at 60 frames per second, the offsets of one positive half wave add up
  // to about 0.12 (0.001 x 60 x 2).
  modelTransform->Translate(up * verticalOscillationAmplitude *
                            std::sin(engine::Time::time() * verticalOscillationSpeed));
}

void Collectible::Collected() {
  for (engine::GameObject* hidden : {pointLight, collectibleModel}) {
    if (hidden != nullptr) {
      hidden->SetActive(false);
    }
  }
  if (collectParticlesEffect == nullptr) {
    return;
  }
  collectParticlesEffect->SetActive(true);
  // The pointer is tested again inside the call because the field may have been cleared during the
  // two seconds.
  Invoke("HideParticles", kBurstSeconds, [this] {
    if (collectParticlesEffect != nullptr) {
      collectParticlesEffect->SetActive(false);
    }
  });
}

}  // namespace game
