// Rebuilds the running level and plays a list of taps on it in one go, between two frames: no drawing, no
// sound, no fade, no level-load count, no analytics event and no intro; the camera stays where the player
// put it. The board it ends on is the board those taps give, as when they were first played.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/Types.h"

namespace game {

class LevelRewind {
 public:
  // The frame step and game speed of the replay, the solver's own: a walk, a slide or a turn ends in one
  // frame and every scaled wait in the next, and every position is the one the game reaches at speed 1 and
  // 1/60 s (the solver's pace test plays every campaign level both ways).
  static constexpr double kStep = 1.0 / 10.0;
  static constexpr float kSpeed = 20.0f;
  // Game seconds a tap may wait for the board to come to rest; a stuck replay stops there.
  static constexpr double kSecondsPerTap = 60.0;

  // Must be called outside a frame (Runtime::RunBetweenFrames). Loads scene `sceneIndex` afresh and plays
  // `taps` (board points), each once the board is ready for it. False when the scene could not be built.
  // `atRest`, when given, is called between frames each time the board has come to rest with the number
  // of taps played so far (0 before the first).
  static bool Run(int sceneIndex, const std::vector<engine::Vector3>& taps,
                  const std::function<void(std::size_t)>& atRest = {});
  // True while Run replays: the level's own components keep their history instead of starting afresh.
  static bool Active() { return active; }

 private:
  static inline thread_local bool active = false;
};

}  // namespace game
