// Frame pacing.
#include "engine/desktop/FramePacer.h"

#include <thread>

#include "engine/platform/Application.h"

namespace engine {

// Computes deadlines on a steady grid, so that small oversleeps do not add up; WaitForNextFrame
// sleeps until each one and measures the real step. The grid is dropped once now is more than a
// frame past the new deadline. With 10 ms frames and a previous deadline of 100, now at 115 gives
// 110 and no sleep, while 125 restarts at 125.
FramePacer::Schedule FramePacer::NextFrame(Clock::time_point previousDeadline, Clock::time_point now,
                                           Clock::duration frame) {
  Clock::time_point deadline = previousDeadline + frame;
  if (deadline + frame < now) {
    deadline = now;
  }
  return Schedule{deadline, deadline > now ? deadline - now : Clock::duration::zero()};
}

double FramePacer::WaitForNextFrame() {
  const int rate = Application::targetFrameRate();
  const Clock::duration frame =
      rate > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate))
               : Clock::duration::zero();
  Clock::time_point now = Clock::now();
  // The first call has no earlier frame to measure from, so it returns a nominal step, 1/60 s when
  // no rate is set.
  if (!started_) {
    started_ = true;
    deadline_ = now;
    lastFrame_ = now;
    return rate > 0 ? 1.0 / rate : 1.0 / 60.0;
  }
  if (rate > 0) {
    const Schedule next = NextFrame(deadline_, now, frame);
    deadline_ = next.deadline;
    if (next.sleep > Clock::duration::zero()) {
      std::this_thread::sleep_until(deadline_);
    }
    // Read again after the sleep, so the measured step includes the wait.
    now = Clock::now();
  }
  const double step = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  return step;
}

}  // namespace engine
