// Thrown daggers and magic bolts, the impact and break effects, and the particle sprites of effects.
#pragma once

namespace game {

class EffectModels {
 public:
  static void Register();
};

}  // namespace game
