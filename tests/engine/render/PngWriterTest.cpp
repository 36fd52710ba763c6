// PNG files as the screenshot writes them: readable back pixel for pixel, checksums right, failures reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/platform/AtomicFile.h"
#include "engine/render/PngWriter.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/engine/render/PngDecode.h"

namespace {

using engine::Bitmap;
using engine::PngWriter;

// Checks the PNG writer from its checksums up to whole files on disk. The checksums are compared
// with known values and with simple loops that follow their definitions. This matters because
// testpng::Decode uses the writer's own checksum functions and could not notice an error in them.
// Gradient supplies pictures that Encode and Decode must carry through unchanged, and the file
// tests go through Write.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Each channel depends on x and y in its own way, so swapped channels or axes show up. Values wrap
// at 256: x = 299 gives red 43 and alpha 212.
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

// The fast checksums (eight bytes a step, the modulo taken once per run) against their one-byte-at-a-time
// definitions, over lengths around the step and the run, and one long enough to overflow a lazy modulo.
TEST(PngWriterTest, ChecksumsOfLongInputMatchTheirDefinitions) {
  std::vector<std::uint8_t> bytes(70000);
  // A fixed seed makes the bytes the same on every run.
  std::uint32_t state = 12345;
  for (std::uint8_t& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(state >> 16);
  }
  std::fill(bytes.begin() + 30000, bytes.end(), 0xFF);  // the sums grow fastest on high bytes
  // Length 17 is two steps of eight and one byte over. 5552 is the longest run for which 32-bit
  // Adler sums cannot overflow before the modulo, and 5553 goes one past it.
  for (const std::size_t length : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{17}, std::size_t{5552},
                                   std::size_t{5553}, bytes.size()}) {
    const std::span<const std::uint8_t> part(bytes.data(), length);
    std::uint32_t crc = 0xFFFFFFFFu;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t v : part) {
      crc ^= v;
      for (int k = 0; k < 8; ++k) {
        // This is the CRC with its bits reversed, so the low bit goes first and the register
        // shifts right.
        crc = (crc & 1u) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
      }
      a = (a + v) % 65521u;
      b = (b + a) % 65521u;
    }
    EXPECT_EQ(PngWriter::Crc32(part), crc ^ 0xFFFFFFFFu) << length;
    // Both sums stay below 65521, so each fits its 16-bit half.
    EXPECT_EQ(PngWriter::Adler32(part), (b << 16) | a) << length;
  }
}

TEST(PngWriterTest, PicturesReadBackExactly) {
  // The larger one needs several stored blocks (each holds at most 65535 bytes).
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{300, 200}}) {
    // At 300 x 200 the rows hold 200 * 1201 = 240200 bytes, which takes at least four blocks.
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
  // Flipping one bit is certain to change the byte.
  file[file.size() / 2] ^= 0x40;
  std::string why;
  EXPECT_FALSE(testpng::Decode(file, why).has_value());
}

TEST(PngWriterTest, AScreenshotReplacesTheFileWholeWithoutWaitingForTheDisk) {
  engine::testing::TempDirectory tmp;
  const std::filesystem::path file = tmp / "shot.png";
  ASSERT_TRUE(PngWriter::Write(Gradient(3, 3), file));
  // Taken after the first write, so only the write that replaces an existing file is measured.
  const std::uint64_t syncs = engine::AtomicFile::SyncCount();
  const Bitmap image = Gradient(40, 30);
  ASSERT_TRUE(PngWriter::Write(image, file));
  EXPECT_EQ(engine::AtomicFile::SyncCount(), syncs);
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  const auto decoded = testpng::Decode(bytes, why);
  ASSERT_TRUE(decoded.has_value()) << why;
  EXPECT_EQ(decoded->pixels(), image.pixels());
  // No temporary file may be left beside the finished picture.
  EXPECT_FALSE(std::filesystem::exists(tmp / "shot.png.tmp"));
}

TEST(PngWriterTest, WritingFailuresAreReported) {
  std::string error;
  // The target directory exists, so it is the empty picture that has to be refused.
  EXPECT_FALSE(PngWriter::Write(Bitmap(), std::filesystem::temp_directory_path() / "bm-empty.png", &error));
  EXPECT_FALSE(error.empty());
  // Cleared so that the next check cannot pass on the message from the first failure.
  error.clear();
  EXPECT_FALSE(PngWriter::Write(Gradient(2, 2), "/nonexistent-dir-for-bm-tests/shot.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
