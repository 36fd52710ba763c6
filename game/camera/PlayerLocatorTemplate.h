// The template of the off-screen hero indicator that the scene's pooler hands out.
#pragma once

#include "engine/core/Prefab.h"
#include "engine/math/Types.h"

namespace game {

// A round button under the indicators' canvas: a dark disc (`background`, which takes the press), a ring in
// the class colour (`outline`) and the class icon (`playerIcon`). Its click selects the indicator's hero.
// Sprite names: "locator.disc", "locator.ring", "icon.knight", "icon.thief", "icon.wizard".
class PlayerLocatorTemplate {
 public:
  static constexpr float kSize = 72.0f;  // canvas units, before the hero's 1.5 scale
  static constexpr engine::Color kKnightColor{0.30f, 0.55f, 0.95f, 1.0f};
  static constexpr engine::Color kThiefColor{0.35f, 0.80f, 0.40f, 1.0f};
  static constexpr engine::Color kWizardColor{0.72f, 0.40f, 0.92f, 1.0f};

  static engine::Prefab Make();
};

}  // namespace game
