// The frame drawn around the widget that holds the keyboard's focus: a bright band between two dark rims,
// so it shows on light and dark backgrounds alike, as thick as a fraction of the screen's shorter side.
#pragma once

#include <array>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

class FocusOutline {
 public:
  struct Band {
    Vector2 min;
    Vector2 max;
    Color color;
  };
  // Dark rim, bright band, dark rim; four sides each.
  static constexpr int kRings = 3;
  static constexpr int kBands = 4 * kRings;
  static constexpr Color kBright{1.0f, 0.86f, 0.22f, 1.0f};
  static constexpr Color kDark{0.05f, 0.04f, 0.02f, 0.9f};

  // The bright band's thickness on a screen, in whole pixels (at least 3).
  static float BrightThickness(const Vector2& screen);
  // The bands around `target` (screen pixels) in drawing order. The frame lies just outside the target;
  // where that would leave the screen it is pulled inside, so a widget at the edge still shows it whole.
  static std::array<Band, kBands> Around(const Rect& target, const Vector2& screen);
};

}  // namespace engine
