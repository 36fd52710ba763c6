// Direction arithmetic and conversions.
#include "game/board/DirectionUtils.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"

namespace game {
namespace {
// Turns and reverses directions by modulo 4 arithmetic on their integer values: an offset is added
// and Mod4 brings the sum back to 0–3 before the cast. A rotation ends in the same step once its
// yaw has become a count of quarter turns. Vectors and names come from switches instead.
Direction FromValue(std::int32_t value) {
  return static_cast<Direction>(value);
}
std::int32_t ValueOf(Direction dir) {
  return static_cast<std::int32_t>(dir);
}
// The modulo of the integer arithmetic, kept non-negative for negative inputs.
std::int32_t Mod4(std::int64_t value) {
  // In C++ the remainder keeps the sign of the dividend: -1 % 4 is -1, adding 4 gives 3, and the
  // second modulo matters for positive input, where 5 would otherwise end as 5.
  return static_cast<std::int32_t>(((value % 4) + 4) % 4);
}
}  // namespace

Direction DirectionUtils::GetOppositeDirection(Direction dir) {
  // Widened to 64 bits first, so that even the largest 32-bit value can take the offset without
  // overflow.
  return FromValue(Mod4(std::int64_t{ValueOf(dir)} + 2));
}

Direction DirectionUtils::GetTurnRightDirection(Direction dir) {
  return FromValue(Mod4(std::int64_t{ValueOf(dir)} + 1));
}

Direction DirectionUtils::GetTurnLeftDirection(Direction dir) {
  // Adding 3 equals subtracting 1 modulo 4: Up (0) becomes Left (3).
  return FromValue(Mod4(std::int64_t{ValueOf(dir)} + 3));
}

Direction DirectionUtils::GetDirection(const engine::Quaternion& rotation) {
  return GetDirectionFromYaw(engine::Quaternions::ToEuler(rotation).y);
}

Direction DirectionUtils::GetDirectionFromYaw(float yawDegrees) {
  const float yaw = engine::Mathf::Repeat(yawDegrees, 360.0f);
  const float quarters = std::fmod(yaw, 360.0f) / 90.0f;
  // Rounding can reach 4, which wraps to Up: 350° is 3.89 quarters, rounds to 4 and gives 0.
  return FromValue(Mod4(engine::Mathf::RoundToIntHalfEven(quarters)));
}

engine::Vector3 DirectionUtils::GetDirectionVector(Direction dir) {
  switch (dir) {
    case Direction::Right:
      return {1.0f, 0.0f, 0.0f};
    case Direction::Down:
      return {0.0f, 0.0f, -1.0f};
    case Direction::Left:
      return {-1.0f, 0.0f, 0.0f};
    case Direction::Up:
      break;
  }
  return {0.0f, 0.0f, 1.0f};
}

std::string_view DirectionUtils::Name(Direction dir) {
  switch (dir) {
    case Direction::Right:
      return "Right";
    case Direction::Down:
      return "Down";
    case Direction::Left:
      return "Left";
    case Direction::Up:
      break;
  }
  return "Up";
}

std::optional<Direction> DirectionUtils::FromName(std::string_view name) {
  for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    if (Name(dir) == name) {
      return dir;
    }
  }
  return std::nullopt;
}

}  // namespace game
