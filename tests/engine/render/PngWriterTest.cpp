// PNG files as the screenshot writes them: readable back pixel for pixel, checksums right, failures reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/render/PngWriter.h"
#include "tests/engine/render/PngDecode.h"

namespace {

using engine::Bitmap;
using engine::PngWriter;

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Bitmap Gradient(int w, int h) {
  Bitmap image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x ^ y);
      p[3] = static_cast<std::uint8_t>(255 - x);
    }
  }
  return image;
}

TEST(PngWriterTest, ChecksumsMatchTheirStandardCheckValues) {
  EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11E60398u);
}

TEST(PngWriterTest, PicturesReadBackExactly) {
  // The larger one needs several stored blocks (each holds at most 65535 bytes).
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{300, 200}}) {
    const Bitmap image = Gradient(w, h);
    std::string why;
    const auto decoded = testpng::Decode(PngWriter::Encode(image), why);
    ASSERT_TRUE(decoded.has_value()) << w << "x" << h << ": " << why;
    EXPECT_EQ(decoded->width(), w);
    EXPECT_EQ(decoded->height(), h);
    EXPECT_EQ(decoded->pixels(), image.pixels());
  }
}

TEST(PngWriterTest, ACorruptedByteIsDetected) {
  std::vector<std::uint8_t> file = PngWriter::Encode(Gradient(4, 4));
  file[file.size() / 2] ^= 0x40;
  std::string why;
  EXPECT_FALSE(testpng::Decode(file, why).has_value());
}

TEST(PngWriterTest, WritingFailuresAreReported) {
  std::string error;
  EXPECT_FALSE(PngWriter::Write(Bitmap(), std::filesystem::temp_directory_path() / "bm-empty.png", &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(PngWriter::Write(Gradient(2, 2), "/nonexistent-dir-for-bm-tests/shot.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
