// Stateless helpers that turn, reverse and convert board directions.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Types.h"
#include "game/board/Direction.h"

namespace game {

class DirectionUtils {
 public:
  // The arithmetic runs on the integer value, so an input in 0–3 always gives a value in 0–3.
  static Direction GetOppositeDirection(Direction dir);
  static Direction GetTurnRightDirection(Direction dir);
  static Direction GetTurnLeftDirection(Direction dir);
  // The board direction nearest to the rotation's yaw; an exact half-way yaw rounds to the even quarter
  // (45° is Up, 135° and 225° are Down, 315° is Up), which absorbs the drift of rotations built up in steps.
  static Direction GetDirection(const engine::Quaternion& rotation);
  static Direction GetDirectionFromYaw(float yawDegrees);
  // The unit vector of the direction; any value outside 0–3 gives (0, 0, 1).
  static engine::Vector3 GetDirectionVector(Direction dir);

  // "Up", "Right", "Down", "Left" (level files and reports); "Up" for a value outside 0–3.
  static std::string_view Name(Direction dir);
  static std::optional<Direction> FromName(std::string_view name);
};

}  // namespace game
