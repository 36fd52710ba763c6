// The platform's screen-orientation settings: which orientations automatic rotation may use (the four
// switches of Screen) and the orientation mode, either automatic rotation or one fixed orientation.
#pragma once

#include <functional>

#include "engine/core/Screen.h"

namespace engine {

enum class OrientationMode { AutoRotation, Fixed };

class OrientationSettings {
 public:
  struct Settings {
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    OrientationMode mode = OrientationMode::AutoRotation;
    // The orientation held while the mode is Fixed.
    ScreenOrientation fixedOrientation = ScreenOrientation::Portrait;
  };
  // Carries the settings to the system (on SDL: the orientation hint and the window's shape).
  using Backend = std::function<void(const Settings&)>;

  // Stores the switches in Screen and the mode here, then hands them to the backend. Without a backend
  // (headless runs) a fixed orientation turns the screen at once, as a device would.
  static void Apply(const Settings& settings);
  static Settings Current();
  static OrientationMode mode() { return mode_; }
  static ScreenOrientation fixedOrientation() { return fixedOrientation_; }
  // How often Apply ran: lets a caller see that nothing was applied.
  static int applyCount() { return applyCount_; }

  // An empty backend restores the headless behaviour.
  static void SetBackend(Backend backend);
  // Automatic rotation into all four orientations, no backend.
  static void Reset();

 private:
  static inline thread_local OrientationMode mode_ = OrientationMode::AutoRotation;
  static inline thread_local ScreenOrientation fixedOrientation_ = ScreenOrientation::Portrait;
  static inline thread_local int applyCount_ = 0;
};

}  // namespace engine
