// The animation state machines of the floor switch and the lever.
#pragma once

#include <memory>

#include "engine/scene/AnimatorController.h"

namespace game {

// Both react to the trigger "Switch" by toggling between a pressed and a released pose. The floor switch's
// machine has the state "Down", which a character starting on the plate enters directly.
class MechanicAnimations {
 public:
  // How far a pressed plate sinks: its top comes down level with its frame.
  static constexpr float kPlateTravel = 0.022f;
  static constexpr float kLeverSwing = 60.0f;  // degrees the handle swings about the base's long edge

  // Poses the child "plate": "Idle" (up, at level start), "Down" and "Up".
  static std::shared_ptr<const engine::AnimatorController> FloorSwitchController();
  // Poses the descendant "base/handle": "Idle", "On" and "Off".
  static std::shared_ptr<const engine::AnimatorController> LeverController();
};

}  // namespace game
