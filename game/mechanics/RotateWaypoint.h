// A turntable on a waypoint: each activation turns the platform, and the character on it, a quarter turn
// clockwise seen from above.
#pragma once

#include "engine/core/Coroutine.h"
#include "game/mechanics/ActivableElement.h"

namespace game {

class Waypoint;

// The waypoint's links and lines never change; only the platform and its character turn, easing out, and
// the last degree is done in one step so every turn totals exactly 90 degrees. The character then reads
// its facing back from its rotation (ArrivedAtNewRotation).
//
// Each activation raises the turn counter once and lowers it once, at the end of its own turn; an
// activation that comes while an earlier one is still waiting or turning starts its turn after that one.
class RotateWaypoint : public ActivableElement {
 public:
  bool rotate = false;  // turning now
  // The waypoint under the platform; that waypoint sets it on its creation.
  Waypoint* targetWaypoint = nullptr;
  float speed = 5.0f;            // multiplied by 1.5 on creation
  float targetRotation = 90.0f;  // degrees of the current turn
  float rotationSoFar = 0.0f;

  static constexpr float kActivationDelay = 0.25f;

  void Awake() override;
  void Update() override;

  // Starts the turn's sequence; a platform whose object is switched off stays put and is not counted.
  void Activate() override;

 private:
  engine::Coroutine ActivateCo();
  void Arrive();
};

}  // namespace game
