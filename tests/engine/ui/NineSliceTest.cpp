// A sliced picture keeps its corners' size and shape however its rectangle is stretched or squeezed.
#include <gtest/gtest.h>

#include "engine/ui/NineSlice.h"

namespace {

using engine::NineSlice;
using engine::Rect;
using engine::Vector2;
using engine::Vector4;

TEST(NineSliceTest, CornersKeepTheirSizeWhileEdgesAndMiddleStretch) {
  std::array<NineSlice::Piece, 9> pieces;
  ASSERT_EQ(NineSlice::Cut(Rect{100.0f, 50.0f, 400.0f, 120.0f}, 20.0f, 0.25f, pieces), 9);
  // Top-left corner first: its own border's worth of the picture, at the rectangle's top-left.
  EXPECT_EQ(pieces[0].min, Vector2(100.0f, 150.0f));
  EXPECT_EQ(pieces[0].max, Vector2(120.0f, 170.0f));
  EXPECT_EQ(pieces[0].uv, Vector4(0.0f, 0.0f, 0.25f, 0.25f));
  // The middle takes the rest, with the picture's middle.
  EXPECT_EQ(pieces[4].min, Vector2(120.0f, 70.0f));
  EXPECT_EQ(pieces[4].max, Vector2(480.0f, 150.0f));
  EXPECT_EQ(pieces[4].uv, Vector4(0.25f, 0.25f, 0.75f, 0.75f));
  // Bottom-right corner last.
  EXPECT_EQ(pieces[8].min, Vector2(480.0f, 50.0f));
  EXPECT_EQ(pieces[8].max, Vector2(500.0f, 70.0f));
  EXPECT_EQ(pieces[8].uv, Vector4(0.75f, 0.75f, 1.0f, 1.0f));
}

TEST(NineSliceTest, ASmallRectangleShrinksItsCornersAlikeAndDropsEmptyPieces) {
  struct Case {
    Rect screen;
    float border;
    int pieces;
    float corner;  // side of the top-left corner piece
  };
  const Case cases[] = {
      {Rect{0.0f, 0.0f, 300.0f, 30.0f}, 20.0f, 6, 15.0f},  // a thin bar: round ends, no middle row
      {Rect{0.0f, 0.0f, 30.0f, 30.0f}, 20.0f, 4, 15.0f},   // a square smaller than two borders: corners only
      {Rect{0.0f, 0.0f, 300.0f, 200.0f}, 0.0f, 1, 300.0f}, // no border: the whole picture stretched
      {Rect{0.0f, 0.0f, 0.0f, 200.0f}, 20.0f, 0, 0.0f},    // nothing to draw on
  };
  for (const Case& c : cases) {
    std::array<NineSlice::Piece, 9> pieces;
    const int count = NineSlice::Cut(c.screen, c.border, 0.25f, pieces);
    EXPECT_EQ(count, c.pieces) << c.screen.width << "x" << c.screen.height;
    if (count > 0) {
      EXPECT_FLOAT_EQ(pieces[0].max.x - pieces[0].min.x, c.corner);
    }
    for (int i = 0; i < count; ++i) {
      EXPECT_GT(pieces[i].max.x, pieces[i].min.x);
      EXPECT_GT(pieces[i].max.y, pieces[i].min.y);
    }
  }
}

}  // namespace
