// Carries the orientation settings to SDL: the orientation hint (read by SDL on Android and iOS) and, for
// a fixed orientation, the window's shape, so a landscape window forced to portrait stands upright.
#pragma once

#include <string>

#include "engine/platform/OrientationSettings.h"

struct SDL_Window;

namespace engine {

class SdlOrientation {
 public:
  // The value of SDL_HINT_ORIENTATIONS for the settings: the one fixed orientation, or the allowed ones.
  static std::string HintFor(const OrientationSettings::Settings& settings);
  static void Apply(SDL_Window* window, const OrientationSettings::Settings& settings);
};

}  // namespace engine
