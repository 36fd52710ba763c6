// The CPU-made mipmap levels: sizes as OpenGL's chain, each texel the rounded average of its block.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Mipmaps.h"

namespace {

using engine::Mipmaps;

TEST(MipmapsTest, LevelCountsFollowTheLongerSideDownToOne) {
  struct Case {
    int width;
    int height;
    int levels;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{1, 2, 2}, Case{5, 3, 3}, Case{96, 96, 7},
                        Case{256, 64, 9}}) {
    EXPECT_EQ(Mipmaps::LevelCount(c.width, c.height), c.levels) << c.width << "x" << c.height;
  }
}

TEST(MipmapsTest, EachTexelIsTheRoundedAverageOfItsBlock) {
  // 4 x 2: red counts the texels, so the two 2 x 2 blocks give (0+1+4+5)/4 = 2.5 and (2+3+6+7)/4 = 4.5,
  // rounded up to 3 and 5; green is even per block; alpha (255, 255, 0, 0) is averaged like the rest.
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 8; ++i) {
    pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i % 4 < 2 ? 1 : 2),
                                 200, static_cast<std::uint8_t>(i < 4 ? 255 : 0)});
  }
  std::vector<std::uint8_t> out;
  Mipmaps::Halve(pixels, 4, 2, out);
  const std::vector<std::uint8_t> expected{3, 1, 200, 128, 5, 2, 200, 128};
  EXPECT_EQ(out, expected);
}

TEST(MipmapsTest, ThinAndOddPicturesHalveWithinTheirBounds) {
  struct Case {
    int width;
    int height;
    int outWidth;
    int outHeight;
    std::uint8_t first;  // the first texel's red: the average of the texels its block covers
  };
  // Red counts texels row by row from 10, so a block's average says which texels it took.
  for (const Case& c : {Case{1, 1, 1, 1, 10}, Case{3, 1, 1, 1, 11}, Case{1, 3, 1, 1, 11}, Case{3, 3, 1, 1, 12},
                        Case{5, 2, 2, 1, 13}}) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < c.width * c.height; ++i) {
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(10 + i), 0, 0, 255});
    }
    std::vector<std::uint8_t> out;
    Mipmaps::Halve(pixels, c.width, c.height, out);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(c.outWidth * c.outHeight * 4)) << c.width << "x" << c.height;
    EXPECT_EQ(out[0], c.first) << c.width << "x" << c.height;
    EXPECT_EQ(out[3], 255);
  }
}

}  // namespace
