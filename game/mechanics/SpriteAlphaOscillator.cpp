// The lever's pulse and its run-out to opaque.
#include "game/mechanics/SpriteAlphaOscillator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/mechanics/ActivableElement.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/Switch.h"

namespace game {
namespace {
// Once stopped, the pulse snaps to opaque as soon as it is this close to it.
constexpr float kRunOutMargin = 0.1f;
}  // namespace

// Runs after the targets' Awake, in which a sliding waypoint binds its coloredSprite. The two
// derived lists stay parallel to switchTargets, with null where a target lacks the part, and
// clearing them first keeps a repeated run from adding duplicates.
void SpriteAlphaOscillator::Start() {
  switchTargets.clear();
  switchTargetsColoredSprite.clear();
  switchTargetsMoveWaypoint.clear();
  if (const Switch* owner = GetComponent<Switch>()) {
    switchTargets = owner->targets;
  }
  for (ActivableElement* target : switchTargets) {
    switchTargetsColoredSprite.push_back(target != nullptr ? target->coloredSprite : nullptr);
    switchTargetsMoveWaypoint.push_back(target != nullptr ? target->GetComponent<MoveWaypoint>() : nullptr);
  }
  targetsNumber = static_cast<std::int32_t>(switchTargets.size());
}

void SpriteAlphaOscillator::Oscillate(bool o) {
  if (o) {
    if (!colorDefined) {
      colorDefined = true;
      captureColorPending = true;
    }
    // Restarting the clock makes the pulse begin at cos(0) = 1, opaque. Stopping leaves the clock
    // alone, so the fade runs out from where it is.
    oscillationStartTime = engine::Time::time();
  }
  oscillate = o;
}

void SpriteAlphaOscillator::Update() {
  if (captureColorPending && oscillate) {
    captureColorPending = false;
    if (sprite != nullptr) {
      spriteColor = sprite->color;
    }
  }
  // The exact comparison holds because the run-out assigns 1.0f itself. spriteColor also starts
  // with alpha 1, so nothing is painted before the first pulse.
  if (!oscillate && spriteColor.a == 1.0f) {
    return;
  }
  // At speed 3 the alpha is 1 at the start, 0 after about 0.52 s and 1 again after about 1.05 s.
  float alpha = std::fabs(std::cos(oscillationSpeed * (engine::Time::time() - oscillationStartTime)));
  if (!oscillate && 1.0f - alpha <= kRunOutMargin) {
    alpha = 1.0f;
  }
  Paint(alpha);
}

// Writes the whole colour, not just the alpha, so the targets and their arrows take on the
// marker's colour too.
void SpriteAlphaOscillator::Paint(float alpha) {
  spriteColor.a = alpha;
  if (sprite != nullptr) {
    sprite->color = spriteColor;
  }
  for (engine::SpriteRenderer* targetSprite : switchTargetsColoredSprite) {
    if (targetSprite != nullptr) {
      targetSprite->color = spriteColor;
    }
  }
  for (MoveWaypoint* mover : switchTargetsMoveWaypoint) {
    if (mover != nullptr) {
      mover->SetMoveDirectionSpriteColor(spriteColor);
    }
  }
}

}  // namespace game
