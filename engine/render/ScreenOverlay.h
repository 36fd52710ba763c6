// The full-screen colour drawn over everything else (the screen fader's): fully transparent until set.
#pragma once

#include "engine/math/Types.h"

namespace engine {

class ScreenOverlay {
 public:
  static void Set(const Color& color) { color_ = color; }
  static const Color& color() { return color_; }
  static bool visible() { return color_.a > 0.0f; }
  static void Clear() { color_ = Color{0.0f, 0.0f, 0.0f, 0.0f}; }

 private:
  static inline thread_local Color color_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
