// Painted sprite shapes cover what they should and nothing else.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/SpritePainter.h"

namespace {

using engine::SpritePainter;
using engine::Vector2;

// Alpha at a point of the -1..1 painting space.
int AlphaAt(const engine::Bitmap& image, float x, float y) {
  const int px = static_cast<int>((x + 1.0f) * 0.5f * static_cast<float>(image.width() - 1) + 0.5f);
  const int py = static_cast<int>((1.0f - y) * 0.5f * static_cast<float>(image.height() - 1) + 0.5f);
  return image.pixel(px, py)[3];
}

TEST(SpritePainterTest, ShapesCoverTheirInsideOnly) {
  const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
  SpritePainter circle(64);
  circle.FillCircle(Vector2(0.0f), 0.5f, white);
  EXPECT_EQ(AlphaAt(circle.image(), 0.0f, 0.0f), 255);
  EXPECT_EQ(AlphaAt(circle.image(), 0.8f, 0.8f), 0);

  // An arc from yaw 0 (up) clockwise to 90 (right) covers the upper-right quarter only.
  SpritePainter arc(64);
  arc.FillArc(Vector2(0.0f), 0.4f, 0.9f, 0.0f, 90.0f, white);
  EXPECT_EQ(AlphaAt(arc.image(), 0.45f, 0.45f), 255);
  EXPECT_EQ(AlphaAt(arc.image(), -0.45f, 0.45f), 0);
  EXPECT_EQ(AlphaAt(arc.image(), 0.45f, -0.45f), 0);
  EXPECT_EQ(AlphaAt(arc.image(), 0.0f, 0.0f), 0);

  SpritePainter triangle(64);
  const std::array<Vector2, 3> up{Vector2(-0.8f, -0.8f), Vector2(0.8f, -0.8f), Vector2(0.0f, 0.8f)};
  triangle.FillPolygon(up, white);
  EXPECT_EQ(AlphaAt(triangle.image(), 0.0f, 0.0f), 255);
  EXPECT_EQ(AlphaAt(triangle.image(), -0.7f, 0.7f), 0);
}

TEST(SpritePainterTest, EdgesAreSmoothAndColoursBlendOver) {
  SpritePainter p(32);
  p.FillRect(Vector2(-1.0f), Vector2(1.0f), engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  p.FillCircle(Vector2(0.0f), 0.5f, engine::Color{0.0f, 0.0f, 1.0f, 0.5f});
  const std::uint8_t* centre = p.image().pixel(16, 16);
  EXPECT_NEAR(centre[0], 128, 2);
  EXPECT_NEAR(centre[2], 128, 2);
  EXPECT_EQ(centre[3], 255);
  // Somewhere on the circle's rim the coverage is partial.
  SpritePainter edge(32);
  edge.FillCircle(Vector2(0.0f), 0.47f, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  bool partial = false;
  for (int x = 0; x < 32; ++x) {
    const int a = edge.image().pixel(x, 16)[3];
    partial = partial || (a > 0 && a < 255);
  }
  EXPECT_TRUE(partial);
}

}  // namespace
