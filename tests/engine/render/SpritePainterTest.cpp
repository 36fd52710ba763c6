// Painted sprite shapes cover what they should and nothing else.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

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

namespace {

// What painting a shape means, pixel by pixel: 4 x 4 sub-samples each tested against the shape, and the
// colour blended over with the share that hit. The painter settles most pixels without testing their
// sub-samples; its pictures must still be exactly these.
template <class Inside>
engine::Bitmap ByEverySubSample(int pixels, const Inside& inside, const engine::Color& color) {
  engine::Bitmap image(pixels, pixels);
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) / static_cast<float>(pixels);
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) / static_cast<float>(pixels);
          hits += inside(Vector2(u * 2.0f - 1.0f, 1.0f - v * 2.0f)) ? 1 : 0;
        }
      }
      if (hits > 0) {
        image.Blend(x, y, color, static_cast<float>(hits) / 16.0f);
      }
    }
  }
  return image;
}

TEST(SpritePainterTest, SettledPixelsMatchTestingEverySubSample) {
  const engine::Color tint{0.9f, 0.4f, 0.2f, 0.8f};
  for (const int pixels : {17, 64, 96}) {
    const Vector2 c(0.13f, -0.07f);
    SpritePainter circle(pixels);
    circle.FillCircle(c, 0.61f, tint);
    EXPECT_EQ(circle.image().pixels(),
              ByEverySubSample(pixels, [&](const Vector2& p) { return glm::length(p - c) <= 0.61f; }, tint).pixels())
        << pixels;

    SpritePainter ring(pixels);
    ring.StrokeCircle(c, 0.5f, 0.13f, tint);
    EXPECT_EQ(ring.image().pixels(),
              ByEverySubSample(
                  pixels, [&](const Vector2& p) { return std::fabs(glm::length(p - c) - 0.5f) <= 0.065f; }, tint)
                  .pixels())
        << pixels;

    SpritePainter rect(pixels);
    rect.FillRect(Vector2(-0.52f, -0.3f), Vector2(0.41f, 0.77f), tint);
    EXPECT_EQ(rect.image().pixels(),
              ByEverySubSample(
                  pixels,
                  [](const Vector2& p) { return p.x >= -0.52f && p.x <= 0.41f && p.y >= -0.3f && p.y <= 0.77f; }, tint)
                  .pixels())
        << pixels;

    // Clockwise corners, with one corner repeated: the painter's rule is that no edge has the point on
    // its other side.
    const std::array<Vector2, 5> corners{Vector2(-0.7f, -0.6f), Vector2(-0.1f, 0.8f), Vector2(-0.1f, 0.8f),
                                         Vector2(0.75f, 0.1f), Vector2(0.3f, -0.7f)};
    SpritePainter polygon(pixels);
    polygon.FillPolygon(corners, tint);
    const auto insidePolygon = [&](const Vector2& p) {
      bool positive = false;
      bool negative = false;
      for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 e = corners[(i + 1) % corners.size()] - corners[i];
        const Vector2 d = p - corners[i];
        const float cross = e.x * d.y - e.y * d.x;
        positive = positive || cross > 0.0f;
        negative = negative || cross < 0.0f;
      }
      return !(positive && negative);
    };
    EXPECT_EQ(polygon.image().pixels(), ByEverySubSample(pixels, insidePolygon, tint).pixels()) << pixels;
  }
}

}  // namespace
