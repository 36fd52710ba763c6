// The four board directions, numbered clockwise seen from above: Up is +z, Right is +x.
#pragma once

#include <cstdint>

namespace game {

// Turning right adds 1 and turning left subtracts 1, modulo 4; a character with direction d faces yaw d × 90°.
// Values outside 0–3 can reach the code (an out-of-range cast); every operation says what it does with them.
enum class Direction : std::int32_t {
  Up = 0,
  Right = 1,
  Down = 2,
  Left = 3,
};

}  // namespace game
