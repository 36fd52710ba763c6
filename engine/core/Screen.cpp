// Screen state.
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

// Per-thread screen state: the flags here and the size in the header are thread_local, so a change
// made on one thread is not seen on another.
thread_local bool Screen::autorotateToPortrait = true;
thread_local bool Screen::autorotateToPortraitUpsideDown = true;
thread_local bool Screen::autorotateToLandscapeLeft = true;
thread_local bool Screen::autorotateToLandscapeRight = true;

// Sizes are raised to at least 1, so a minimised 0x0 window cannot cause a division by zero in an
// aspect ratio.
void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void Screen::SetSizeFollowingShape(int width, int height) {
  SetSize(width, height);
  // The orientation changes only when it disagrees with the shape, so PortraitUpsideDown or
  // LandscapeRight survives a resize. A square such as 500x500 counts as landscape.
  if (height_ > width_) {
    if (!IsPortrait()) {
      orientation_ = ScreenOrientation::Portrait;
    }
  } else if (IsPortrait()) {
    orientation_ = ScreenOrientation::LandscapeLeft;
  }
}

void Screen::Reset() {
  width_ = 1280;
  height_ = 720;
  dpi_ = 96.0f;
  orientation_ = ScreenOrientation::LandscapeLeft;
  autorotateToPortrait = true;
  autorotateToPortraitUpsideDown = true;
  autorotateToLandscapeLeft = true;
  autorotateToLandscapeRight = true;
}

}  // namespace engine
