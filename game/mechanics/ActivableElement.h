// The base of everything a switch drives: one operation, Activate, and the sprite that shows the switch's colour.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ActivableElement : public engine::Component {
 public:
  // Painted in the colour of the switch that drives this element. A sliding waypoint binds its centre
  // marker here on creation; other elements get it from the level.
  engine::SpriteRenderer* coloredSprite = nullptr;

  // Does nothing here; sliding and rotating waypoints start their motion.
  virtual void Activate();

 protected:
  // Every activation is one movement the turn waits for: raised when the element is activated, lowered
  // exactly once when that activation's motion ends. Both do nothing in a scene without a turn controller.
  static void RaiseTurnCounter();
  static void LowerTurnCounter();
};

}  // namespace game
