// Where the indicator of an off-screen hero stands on the screen edge, in viewport units.
#pragma once

#include "engine/math/Types.h"

namespace game {

class ViewPortUtils {
 public:
  // The point of the viewport rectangle inset by the margins that is nearest to an off-screen position:
  // the screen edge closest to the hero, in the hero's direction along each axis. A position inside the
  // viewport (both coordinates within [0, 1]) needs no indicator: it logs a warning and gives (-1, -1).
  static engine::Vector2 GetPlayerLocatorViewPortPosition(const engine::Vector2& playerViewportPosition,
                                                          float viewPortMarginX, float viewPortMarginY);
};

}  // namespace game
