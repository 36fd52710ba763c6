// The screen the game draws on: size in pixels, orientation, and which orientations auto-rotation may use.
#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static ScreenOrientation orientation() { return orientation_; }
  static bool IsPortrait() {
    return orientation_ == ScreenOrientation::Portrait || orientation_ == ScreenOrientation::PortraitUpsideDown;
  }
  static float dpi() { return dpi_; }

  static void SetSize(int width, int height);
  // Sets the size and derives the orientation from the shape: taller than wide is portrait.
  static void SetSizeFollowingShape(int width, int height);
  static void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
  static void SetDpi(float dpi) { dpi_ = dpi; }

  static thread_local bool autorotateToPortrait;
  static thread_local bool autorotateToPortraitUpsideDown;
  static thread_local bool autorotateToLandscapeLeft;
  static thread_local bool autorotateToLandscapeRight;

  static void Reset();

 private:
  static inline thread_local int width_ = 1280;
  static inline thread_local int height_ = 720;
  static inline thread_local float dpi_ = 96.0f;
  static inline thread_local ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine
