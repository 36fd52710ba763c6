// A floor plate or a lever standing on a waypoint; activating it activates each of its targets.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivableElement;
class SpriteAlphaOscillator;

// A floor switch (its waypoint's `floorSwitch`) is worked by characters stepping on and off it and is
// pressed exactly while `isActivated`; a lever (`manualSwitch`) is pulled by the selected hero standing on
// its waypoint. The object is tagged "Switch" and stands at its waypoint's position; it is not a child of
// the waypoint, so the waypoint moves it along when it slides.
class Switch : public engine::Component {
 public:
  // Level data.
  std::vector<ActivableElement*> targets;
  engine::SpriteRenderer* coloredSprite = nullptr;  // the marker painted in the switch's colour
  // Toggled by every activation.
  bool isActivated = false;
  // Found on the same object on creation when the level has not set them. The state machine reacts to the
  // trigger "Switch" and has a state "Down" (a character starting on the plate puts it there).
  engine::Animator* anim = nullptr;
  SpriteAlphaOscillator* coloredSpriteAlphaOscillator = nullptr;

  void Awake() override;

  // Toggles `isActivated`, fires the animation's "Switch" a quarter of a second later (scaled by the game
  // speed) and activates every target at once, in order, so each target's own wait lines up with the
  // animation. A switch without targets only toggles and animates.
  void Activate();
  // Starts or stops the pulse of the marker and the targets; nothing without an oscillator.
  void Highlight(bool highlight);
  // The height at which a character stands on the switch: the top of its first child (the plate), which
  // follows the plate as it is pressed and released.
  float GetDisplacementY() const;

  static constexpr float kAnimationDelay = 0.25f;
  static constexpr float kPlateTop = 0.034f;
};

}  // namespace game
