// How a character acts by itself: the hero is played by a human, enemies follow one of five rules.
#pragma once

#include <cstdint>

namespace game {

enum class Behavior : std::int32_t {
  PlayedByHuman = 0,
  DontMove = 1,
  TurnRight = 2,
  TurnLeft = 3,
  StraightLine = 4,  // also every character's default and what an enemy becomes once it has attacked
  FollowPlayer = 5,
};

}  // namespace game
