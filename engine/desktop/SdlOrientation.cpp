// Orientation settings on SDL.
#include "engine/desktop/SdlOrientation.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {
// Turns orientation settings into SDL's space-separated list of orientation names and stores it as
// a hint. Given a window and a fixed orientation, it then also swaps the window's width and height
// when the shape is wrong. Apply does both steps and gets its text from HintFor, which builds it
// name by name through Append.
const char* HintName(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::Portrait:
      return "Portrait";
    case ScreenOrientation::PortraitUpsideDown:
      return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
  }
  return "Portrait";
}

void Append(std::string& hint, ScreenOrientation orientation) {
  if (!hint.empty()) {
    hint += ' ';
  }
  hint += HintName(orientation);
}
}  // namespace

std::string SdlOrientation::HintFor(const OrientationSettings::Settings& settings) {
  std::string hint;
  if (settings.mode == OrientationMode::Fixed) {
    Append(hint, settings.fixedOrientation);
    return hint;
  }
  if (settings.landscapeLeft) {
    Append(hint, ScreenOrientation::LandscapeLeft);
  }
  if (settings.landscapeRight) {
    Append(hint, ScreenOrientation::LandscapeRight);
  }
  if (settings.portrait) {
    Append(hint, ScreenOrientation::Portrait);
  }
  if (settings.portraitUpsideDown) {
    Append(hint, ScreenOrientation::PortraitUpsideDown);
  }
  return hint;
}

void SdlOrientation::Apply(SDL_Window* window, const OrientationSettings::Settings& settings) {
  // The hint is set before the early return, so it is stored even with no window or with a mode
  // that is not fixed.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, HintFor(settings).c_str());
  if (window == nullptr || settings.mode != OrientationMode::Fixed) {
    return;
  }
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  const bool wantPortrait = settings.fixedOrientation == ScreenOrientation::Portrait ||
                            settings.fixedOrientation == ScreenOrientation::PortraitUpsideDown;
  // A 1280x720 window that should be portrait compares true with false, passes this test and
  // becomes 720x1280. A square has nothing to swap.
  if (wantPortrait == (height > width) || width == height) {
    return;
  }
  // The resize event that follows hands the new shape, and so the orientation, to the screen.
  if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) == 0) {
    SDL_SetWindowSize(window, height, width);
  }
}

}  // namespace engine
