// The focus frame: it surrounds the widget without covering it, keeps a visible thickness on small and
// large screens, and stays whole on the screen for a widget at the edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/FocusOutline.h"

namespace {

using engine::FocusOutline;
using engine::Rect;
using engine::Vector2;

bool Overlaps(const FocusOutline::Band& band, const Rect& r) {
  return band.min.x < r.x + r.width && band.max.x > r.x && band.min.y < r.y + r.height && band.max.y > r.y;
}

TEST(FocusOutlineTest, TheFrameSurroundsTheWidgetInsideTheScreen) {
  struct Case {
    const char* name;
    Rect target;
    Vector2 screen;
    bool clearOfTarget;  // room to draw outside it
  };
  const Case cases[] = {
      {"middle, landscape", {500, 300, 200, 80}, {1280, 720}, true},
      {"middle, portrait", {200, 600, 320, 100}, {720, 1280}, true},
      {"small screen", {100, 100, 120, 40}, {320, 240}, true},
      {"corner", {0, 0, 200, 80}, {1280, 720}, false},
      {"whole screen", {0, 0, 800, 600}, {800, 600}, false},
  };
  for (const Case& c : cases) {
    const auto bands = FocusOutline::Around(c.target, c.screen);
    Vector2 min(1e9f);
    Vector2 max(-1e9f);
    int bright = 0;
    for (const FocusOutline::Band& band : bands) {
      EXPECT_LT(band.min.x, band.max.x) << c.name;
      EXPECT_LT(band.min.y, band.max.y) << c.name;
      EXPECT_GE(band.min.x, 0.0f) << c.name;
      EXPECT_GE(band.min.y, 0.0f) << c.name;
      EXPECT_LE(band.max.x, c.screen.x) << c.name;
      EXPECT_LE(band.max.y, c.screen.y) << c.name;
      if (c.clearOfTarget) {
        EXPECT_FALSE(Overlaps(band, c.target)) << c.name;
      }
      bright += band.color == FocusOutline::kBright ? 1 : 0;
      min = Vector2(std::min(min.x, band.min.x), std::min(min.y, band.min.y));
      max = Vector2(std::max(max.x, band.max.x), std::max(max.y, band.max.y));
    }
    EXPECT_EQ(bright, 4) << c.name;
    // All four sides: the frame spans the target in both directions.
    EXPECT_LE(min.x, c.target.x) << c.name;
    EXPECT_LE(min.y, c.target.y) << c.name;
    EXPECT_GE(max.x, c.target.x + c.target.width) << c.name;
    EXPECT_GE(max.y, c.target.y + c.target.height) << c.name;
  }
}

TEST(FocusOutlineTest, TheBandGrowsWithTheScreenAndNeverVanishes) {
  EXPECT_EQ(FocusOutline::BrightThickness({320, 240}), 3.0f);
  EXPECT_EQ(FocusOutline::BrightThickness({1280, 720}), 4.0f);
  EXPECT_EQ(FocusOutline::BrightThickness({720, 1280}), 4.0f);
  EXPECT_EQ(FocusOutline::BrightThickness({3840, 2160}), 13.0f);
}

}  // namespace
