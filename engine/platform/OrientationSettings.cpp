// Screen-orientation settings and their hand-over to the system.
#include "engine/platform/OrientationSettings.h"

#include <utility>

namespace engine {
namespace {
// Stores the orientation settings and passes them on: Apply records them first, then either calls
// the installed backend or turns Screen itself. Current gathers them again from Screen's switches
// and the stored mode. The backend, mode, fixed orientation and count are kept per thread, so a
// backend set on one thread is not seen by Apply on another.
OrientationSettings::Backend& InstalledBackend() {
  static thread_local OrientationSettings::Backend backend;
  return backend;
}

bool IsPortraitOrientation(ScreenOrientation orientation) {
  return orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
}
}  // namespace

void OrientationSettings::Apply(const Settings& settings) {
  Screen::autorotateToPortrait = settings.portrait;
  Screen::autorotateToPortraitUpsideDown = settings.portraitUpsideDown;
  Screen::autorotateToLandscapeLeft = settings.landscapeLeft;
  Screen::autorotateToLandscapeRight = settings.landscapeRight;
  mode_ = settings.mode;
  fixedOrientation_ = settings.fixedOrientation;
  ++applyCount_;
  if (const Backend& backend = InstalledBackend()) {
    // Everything is stored by now, so a backend that calls Current gets the new settings. Screen's
    // size and orientation are left to it.
    backend(settings);
    return;
  }
  // Under automatic rotation nothing turns here; the switches are only recorded.
  if (settings.mode == OrientationMode::Fixed && Screen::orientation() != settings.fixedOrientation) {
    // The headless device turns: a change between portrait and landscape swaps the screen's sides.
    if (IsPortraitOrientation(settings.fixedOrientation) != Screen::IsPortrait()) {
      // Fixing Portrait on a 1920 by 1080 landscape screen gives 1080 by 1920; going from Portrait
      // to PortraitUpsideDown keeps the sides.
      Screen::SetSize(Screen::height(), Screen::width());
    }
    Screen::SetOrientation(settings.fixedOrientation);
  }
}

OrientationSettings::Settings OrientationSettings::Current() {
  Settings settings;
  settings.portrait = Screen::autorotateToPortrait;
  settings.portraitUpsideDown = Screen::autorotateToPortraitUpsideDown;
  settings.landscapeLeft = Screen::autorotateToLandscapeLeft;
  settings.landscapeRight = Screen::autorotateToLandscapeRight;
  settings.mode = mode_;
  settings.fixedOrientation = fixedOrientation_;
  return settings;
}

void OrientationSettings::SetBackend(Backend backend) { InstalledBackend() = std::move(backend); }

// Screen's present size and orientation stay as they are, and the backend is dropped without being
// called.
void OrientationSettings::Reset() {
  InstalledBackend() = nullptr;
  mode_ = OrientationMode::AutoRotation;
  fixedOrientation_ = ScreenOrientation::Portrait;
  applyCount_ = 0;
  Screen::autorotateToPortrait = true;
  Screen::autorotateToPortraitUpsideDown = true;
  Screen::autorotateToLandscapeLeft = true;
  Screen::autorotateToLandscapeRight = true;
}

}  // namespace engine
