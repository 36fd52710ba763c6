// Switch activation, highlight and the height of its plate.
#include "game/mechanics/Switch.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "game/mechanics/ActivableElement.h"
#include "game/mechanics/SpriteAlphaOscillator.h"
#include "game/turns/GameManager.h"

namespace game {

// Passes one activation on to a plate's or lever's animation and to its targets. Activate flips
// the state and starts the targets at once, while the animation's trigger comes from a delayed
// call. Highlight forwards to the pulse, and GetDisplacementY reads the plate that the animation
// moves.
void Switch::Awake() {
  if (anim == nullptr) {
    anim = GetComponent<engine::Animator>();
  }
  if (coloredSpriteAlphaOscillator == nullptr) {
    coloredSpriteAlphaOscillator = GetComponent<SpriteAlphaOscillator>();
  }
}

void Switch::Activate() {
  const float multiplier = GameManager::GameSpeedMultiplier;
  if (anim != nullptr) {
    // Playback scales with the same factor as the delay: at a multiplier of 2 the trigger comes
    // after 0.125 s and the clip runs twice as fast.
    anim->speed = multiplier;
  }
  isActivated = !isActivated;
  Invoke("PlaySwitchAnimation", kAnimationDelay / multiplier, [this] {
    if (anim != nullptr) {
      anim->SetTrigger("Switch");
    }
  });
  for (ActivableElement* target : targets) {
    if (target != nullptr) {
      target->Activate();
    }
  }
}

void Switch::Highlight(bool highlight) {
  if (coloredSpriteAlphaOscillator != nullptr) {
    coloredSpriteAlphaOscillator->Oscillate(highlight);
  }
}

float Switch::GetDisplacementY() const {
  const engine::Transform& self = transform();
  // A switch without children is measured from its own position.
  const engine::Transform& plate = self.childCount() > 0 ? *self.GetChild(0) : self;
  return plate.position().y + kPlateTop;
}

}  // namespace game
