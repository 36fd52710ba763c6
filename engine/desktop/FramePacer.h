// Paces the window loop at the application's target frame rate with its own clock (the display's refresh is
// not relied on) and measures the real time between frames.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Waits until the next frame is due at Application::targetFrameRate() (no wait when that is 0 or less) and
  // returns the real seconds since the previous call; the first call returns one frame's length. A loop that
  // falls behind is not made to catch up with a burst of short frames: the schedule restarts from now.
  double WaitForNextFrame();

  // The deadline logic without the clock, for tests: the time to sleep before `now` reaches the next frame
  // that follows `previousDeadline`, and the new deadline.
  struct Schedule {
    Clock::time_point deadline;
    Clock::duration sleep;
  };
  static Schedule NextFrame(Clock::time_point previousDeadline, Clock::time_point now, Clock::duration frame);

 private:
  bool started_ = false;
  Clock::time_point deadline_{};
  Clock::time_point lastFrame_{};
};

}  // namespace engine
