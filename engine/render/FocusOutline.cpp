// The focus frame's geometry.
#include "engine/render/FocusOutline.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Works out the focus frame as three nested rings of four rectangles. The screen gives the bright
// thickness, which gives the rims and the gap; the outer rectangle is then clamped to the screen,
// and each ring shrinks it by its own thickness for the next. At 1920 x 1080 bright is 6, dark 3
// and the gap 3, so the frame reaches 15 pixels beyond the target.
float FocusOutline::BrightThickness(const Vector2& screen) {
  return std::max(3.0f, std::round(0.006f * std::min(screen.x, screen.y)));
}

std::array<FocusOutline::Band, FocusOutline::kBands> FocusOutline::Around(const Rect& target, const Vector2& screen) {
  const float bright = BrightThickness(screen);
  const float dark = std::max(2.0f, std::round(bright * 0.5f));
  const float total = 2.0f * dark + bright;
  // A small gap keeps the frame off the widget's own edge.
  const float gap = std::round(bright * 0.5f);
  Vector2 outerMin = target.min() - Vector2(gap + total);
  Vector2 outerMax = target.max() + Vector2(gap + total);
  outerMin = Vector2(std::max(outerMin.x, 0.0f), std::max(outerMin.y, 0.0f));
  outerMax = Vector2(std::min(outerMax.x, screen.x), std::min(outerMax.y, screen.y));

  std::array<Band, kBands> bands{};
  const float thickness[kRings] = {dark, bright, dark};
  const Color colors[kRings] = {kDark, kBright, kDark};
  Vector2 min = outerMin;
  Vector2 max = outerMax;
  for (int ring = 0; ring < kRings; ++ring) {
    const float t = thickness[ring];
    const Color c = colors[ring];
    Band* side = &bands[static_cast<std::size_t>(ring * 4)];
    side[0] = Band{Vector2(min.x, min.y), Vector2(max.x, min.y + t), c};      // bottom
    side[1] = Band{Vector2(min.x, max.y - t), Vector2(max.x, max.y), c};      // top
    // The upright sides stop short of the horizontal ones, so no corner is painted twice, which
    // would show in the translucent rims.
    side[2] = Band{Vector2(min.x, min.y + t), Vector2(min.x + t, max.y - t), c};  // left
    side[3] = Band{Vector2(max.x - t, min.y + t), Vector2(max.x, max.y - t), c};  // right
    min += Vector2(t);
    max -= Vector2(t);
  }
  return bands;
}

}  // namespace engine
