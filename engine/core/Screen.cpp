// Screen state.
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = true;
bool Screen::autorotateToLandscapeLeft = true;
bool Screen::autorotateToLandscapeRight = true;

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void Screen::SetSizeFollowingShape(int width, int height) {
  SetSize(width, height);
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
