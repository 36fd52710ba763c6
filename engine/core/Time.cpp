// The frame clock.
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

// Keeps game time and real time apart: after a 2 s gap time_ gains a third of a second but
// realtime_ gains 2, and a negative step counts as zero.
void Time::Advance(double realStep) {
  realStep = std::max(0.0, realStep);
  unscaledDeltaTime_ = realStep;
  deltaTime_ = std::min(realStep, kMaximumDeltaTime);
  time_ += deltaTime_;
  realtime_ += realStep;
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = 0.0;
  unscaledDeltaTime_ = 0.0;
  time_ = 0.0;
  realtime_ = 0.0;
  frameCount_ = 0;
}

}  // namespace engine
