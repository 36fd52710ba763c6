// Frame time as the game reads it: the per-frame step (clamped), time since start, real time, frame count.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Largest per-frame step handed to the game, whatever the real gap between frames was.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  static float deltaTime() { return static_cast<float>(deltaTime_); }
  static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  static std::int64_t frameCount() { return frameCount_; }

  // Advances the clock by one frame: game time by the clamped step, real time by the real step.
  static void Advance(double realStep);
  static void Reset();

 private:
  friend class Snapshot;
  static inline thread_local double deltaTime_ = 0.0;
  static inline thread_local double unscaledDeltaTime_ = 0.0;
  static inline thread_local double time_ = 0.0;
  static inline thread_local double realtime_ = 0.0;
  static inline thread_local std::int64_t frameCount_ = 0;
};

}  // namespace engine
