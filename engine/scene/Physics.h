// Constants of the simple physics that rigid bodies and particles share.
#pragma once

#include "engine/math/Types.h"

namespace engine {

class Physics {
 public:
  // Rigid bodies advance in steps of this many seconds of game time, whatever the frame rate.
  static constexpr float kFixedTimestep = 0.02f;
  // Metres per second squared, y up.
  static Vector3 Gravity() { return Vector3(0.0f, -9.81f, 0.0f); }
};

}  // namespace engine
