// The pulse of a lever that can be pulled: its marker and every target's coloured sprite fade in and out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ActivableElement;
class MoveWaypoint;

// Lives on the same object as its Switch. The pulse starts opaque, fades to transparent and back with a
// period of pi / oscillationSpeed; once stopped it runs on until the alpha is back to 0.9 or more, then
// snaps to opaque and rests. Only the alpha changes: the colour is the one the marker had when the pulse
// was first asked for, after the colorizer has painted it.
class SpriteAlphaOscillator : public engine::Component {
 public:
  // Level data.
  float oscillationSpeed = 3.0f;  // radians per second
  engine::SpriteRenderer* sprite = nullptr;

  bool oscillate = false;
  float oscillationStartTime = 0.0f;
  std::vector<ActivableElement*> switchTargets;
  std::vector<engine::SpriteRenderer*> switchTargetsColoredSprite;
  std::vector<MoveWaypoint*> switchTargetsMoveWaypoint;  // none where a target does not slide
  std::int32_t targetsNumber = 0;
  engine::Color spriteColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool colorDefined = false;

  // Takes the targets of the Switch on the same object.
  void Start() override;
  void Update() override;

  void Oscillate(bool oscillate);

 private:
  void Paint(float alpha);
  // The first pulse takes its colour from the marker. A pulse can be asked for during the scene's start
  // steps, before the colorizer has painted, so the colour is read on the pulse's first frame rather than
  // at the call: by then every start step has run.
  bool captureColorPending = false;
};

}  // namespace game
