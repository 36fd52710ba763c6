// Colour assignment for switches and their targets.
#include "game/mechanics/SwitchesAndTargetsColorizer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/mechanics/ActivableElement.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/Switch.h"

namespace game {
namespace {
constexpr float kColorEqualitySqr = 1e-10f;
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A missing object first, then by x, then by z.
bool SwitchOrder(const engine::GameObject* a, const engine::GameObject* b) {
  if (a == nullptr || b == nullptr) {
    return a == nullptr && b != nullptr;
  }
  const engine::Vector3 pa = a->transform().position();
  const engine::Vector3 pb = b->transform().position();
  if (pa.x != pb.x) {
    return pa.x < pb.x;
  }
  return pa.z < pb.z;
}
}  // namespace

bool SwitchesAndTargetsColorizer::ColorsEqual(const engine::Color& a, const engine::Color& b) {
  const float dr = a.r - b.r;
  const float dg = a.g - b.g;
  const float db = a.b - b.b;
  const float da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < kColorEqualitySqr;
}

void SwitchesAndTargetsColorizer::Awake() {
  allSwitches = gameObject().scene().FindGameObjectsWithTag("Switch");
  std::sort(allSwitches.begin(), allSwitches.end(), SwitchOrder);
}

void SwitchesAndTargetsColorizer::Start() {
  for (std::size_t a = 0; a < allSwitches.size(); ++a) {
    if (a >= colors.size()) {
      engine::Log::Warning("Ran out of colors for the switches and their targets");
      return;
    }
    Switch* owner = allSwitches[a] != nullptr ? allSwitches[a]->GetComponent<Switch>() : nullptr;
    if (owner == nullptr) {
      continue;
    }
    engine::Color color = colors[a];
    if (owner->coloredSprite != nullptr) {
      owner->coloredSprite->color = color;
    }
    for (ActivableElement* target : owner->targets) {
      if (target == nullptr) {
        continue;
      }
      if (target->coloredSprite != nullptr) {
        if (!ColorsEqual(target->coloredSprite->color, kWhite)) {
          color = target->coloredSprite->color;
          if (owner->coloredSprite != nullptr) {
            owner->coloredSprite->color = color;
          }
        }
        target->coloredSprite->color = color;
      }
      if (MoveWaypoint* mover = target->GetComponent<MoveWaypoint>()) {
        mover->SetMoveDirectionSpriteColor(color);
      }
    }
    if (owner->targets.empty()) {
      engine::Log::Error(allSwitches[a]->name() + " doesn't have targets");
    }
  }
}

}  // namespace game
