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
#include "game/models/ModelNames.h"

namespace game {
namespace {
// Paints each switch's marker and its targets in a common palette colour with a matching symbol.
// Awake gathers and sorts the tagged objects, and Start walks them in that order, which decides
// who gets which colour. White on a target's sprite means not yet coloured, so the sprites
// themselves carry the result from one switch to the next.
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

// The limit amounts to a difference of 1e-5 in a single channel. Neighbouring 8-bit shades differ
// by about 0.004, so they still count as different colours.
bool SwitchesAndTargetsColorizer::ColorsEqual(const engine::Color& a, const engine::Color& b) {
  const float dr = a.r - b.r;
  const float dg = a.g - b.g;
  const float db = a.b - b.b;
  const float da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < kColorEqualitySqr;
}

SwitchesAndTargetsColorizer::SwitchesAndTargetsColorizer()
    : symbols(ModelNames::kSwitchSymbols.begin(), ModelNames::kSwitchSymbols.end()) {}

// The first matching slot wins, so a colour listed twice in the palette has one symbol. Slots wrap
// around: with three symbols, slot 4 uses index 1. The result points into `symbols` and holds only
// while that vector is unchanged.
const std::string* SwitchesAndTargetsColorizer::SymbolFor(const engine::Color& color, std::size_t fallbackSlot) const {
  if (symbols.empty()) {
    return nullptr;
  }
  std::size_t slot = fallbackSlot;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (ColorsEqual(colors[i], color)) {
      slot = i;
      break;
    }
  }
  return &symbols[slot % symbols.size()];
}

void SwitchesAndTargetsColorizer::SetSymbol(engine::SpriteRenderer* sprite, const std::string* symbol) {
  if (sprite != nullptr && symbol != nullptr) {
    sprite->sprite = *symbol;
  }
}

void SwitchesAndTargetsColorizer::Awake() {
  allSwitches = gameObject().scene().FindGameObjectsWithTag("Switch");
  std::sort(allSwitches.begin(), allSwitches.end(), SwitchOrder);
}

void SwitchesAndTargetsColorizer::Start() {
  for (std::size_t a = 0; a < allSwitches.size(); ++a) {
    // `a` counts every tagged object, so one without a Switch still uses up its palette slot. Once
    // the palette runs out, the remaining switches and their targets are left as they are.
    if (a >= colors.size()) {
      engine::Log::Warning("Ran out of colors for the switches and their targets");
      return;
    }
    Switch* owner = allSwitches[a] != nullptr ? allSwitches[a]->GetComponent<Switch>() : nullptr;
    if (owner == nullptr) {
      continue;
    }
    // Working copies: adopting a target's colour below changes both for the rest of this switch's
    // targets.
    engine::Color color = colors[a];
    const std::string* symbol = SymbolFor(color, a);
    if (owner->coloredSprite != nullptr) {
      owner->coloredSprite->color = color;
      SetSymbol(owner->coloredSprite, symbol);
    }
    for (ActivableElement* target : owner->targets) {
      if (target == nullptr) {
        continue;
      }
      if (target->coloredSprite != nullptr) {
        // Say the first switch painted target T red and the second starts out green with targets A
        // and T. A turns green, then T is found red, so the second switch's marker is repainted
        // red and T stays red; A keeps its green.
        if (!ColorsEqual(target->coloredSprite->color, kWhite)) {
          color = target->coloredSprite->color;
          symbol = SymbolFor(color, a);
          if (owner->coloredSprite != nullptr) {
            owner->coloredSprite->color = color;
            SetSymbol(owner->coloredSprite, symbol);
          }
        }
        target->coloredSprite->color = color;
        SetSymbol(target->coloredSprite, symbol);
      }
      // Kept outside the sprite test, so a sliding block without a centre marker still gets its
      // arrow shown and painted.
      if (MoveWaypoint* mover = target->GetComponent<MoveWaypoint>()) {
        mover->SetMoveDirectionSpriteColor(color);
      }
    }
    // Tested after the painting, so a switch without targets still has its own marker coloured.
    if (owner->targets.empty()) {
      engine::Log::Error(allSwitches[a]->name() + " doesn't have targets");
    }
  }
}

}  // namespace game
