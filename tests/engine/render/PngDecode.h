// A test-side PNG reader for what PngWriter produces (8-bit RGBA, stored deflate blocks, no filtering),
// checking every length, checksum and header field on the way, so a malformed file fails the test.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/PngWriter.h"

namespace testpng {

// Turns the bytes of a PNG back into a Bitmap in stages, stopping at the first defect. Decode
// walks the chunks, takes the size from the header and joins the image data, then unwraps the
// stored blocks and copies the rows out. The CRC and Adler sums come from PngWriter itself, so
// they need their own tests elsewhere. ReadU32 reads big-endian and checks no bounds; its callers
// make sure that four bytes are there.
inline std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}

// Empty on any defect; `why` says which.
inline std::optional<engine::Bitmap> Decode(std::span<const std::uint8_t> file, std::string& why) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
    why = "signature";
    return std::nullopt;
  }
  std::size_t at = 8;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> z;
  bool ended = false;
  while (!ended) {
    // A chunk takes at least 12 bytes: length, type and CRC of 4 each. A file without IEND also
    // ends up here, once its chunks run out.
    if (at + 12 > file.size()) {
      why = "truncated chunk";
      return std::nullopt;
    }
    const std::uint32_t length = ReadU32(file, at);
    if (at + 12 + length > file.size()) {
      why = "chunk length";
      return std::nullopt;
    }
    const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const auto data = file.subspan(at + 8, length);
    // The CRC covers the type and the data but not the length field, hence 4 bytes more than the
    // data.
    if (engine::PngWriter::Crc32(file.subspan(at + 4, length + 4)) != ReadU32(file, at + 8 + length)) {
      why = "crc of " + type;
      return std::nullopt;
    }
    if (type == "IHDR") {
      // The length is tested first, so the fields up to data[12] exist when they are read. Depth 8
      // with colour type 6 is RGBA at one byte per channel.
      if (length != 13 || data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
        why = "header fields";
        return std::nullopt;
      }
      width = static_cast<int>(ReadU32(data, 0));
      height = static_cast<int>(ReadU32(data, 4));
    } else if (type == "IDAT") {
      // One zlib stream may be spread over several IDAT chunks, so their data is joined before it
      // is read.
      z.insert(z.end(), data.begin(), data.end());
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  // Six bytes are the 2-byte header and the 4-byte Adler sum. The header read as a big-endian
  // number must divide by 31: 0x7801 is 30721, or 31 * 991. The size is still 0 if no IHDR came.
  if (width <= 0 || height <= 0 || z.size() < 6 || z[0] != 0x78 || (z[0] * 256 + z[1]) % 31 != 0) {
    why = "zlib header or size";
    return std::nullopt;
  }
  std::vector<std::uint8_t> raw;
  std::size_t p = 2;
  bool last = false;
  while (!last) {
    // A block starts with 1 byte of flags and two 2-byte lengths. Bits 1 and 2 give the block
    // type, 0 for stored; bit 0 marks the last block.
    if (p + 5 > z.size() || (z[p] & 0x06) != 0) {
      why = "not a stored block";
      return std::nullopt;
    }
    last = (z[p] & 1) != 0;
    // Deflate lengths are little-endian, unlike the other numbers in the file: bytes 0x34 0x12
    // mean 0x1234.
    const std::size_t len = z[p + 1] | (z[p + 2] << 8);
    const std::size_t nlen = z[p + 3] | (z[p + 4] << 8);
    // The second length is the first with its 16 bits inverted.
    if ((len ^ 0xFFFF) != nlen || p + 5 + len > z.size()) {
      why = "stored block length";
      return std::nullopt;
    }
    raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p + 5),
               z.begin() + static_cast<std::ptrdiff_t>(p + 5 + len));
    p += 5 + len;
  }
  // Exactly the 4 checksum bytes must follow the last block. The sum is taken over the unpacked
  // data.
  if (p + 4 != z.size() || ReadU32(z, p) != engine::PngWriter::Adler32(raw)) {
    why = "adler32";
    return std::nullopt;
  }
  // Each row has a filter byte before its pixels: width 7 gives 7 * 4 + 1 = 29 bytes.
  const std::size_t row = static_cast<std::size_t>(width) * 4 + 1;
  if (raw.size() != row * static_cast<std::size_t>(height)) {
    why = "image data size";
    return std::nullopt;
  }
  engine::Bitmap image(width, height);
  for (int y = 0; y < height; ++y) {
    const std::size_t start = row * static_cast<std::size_t>(y);
    if (raw[start] != 0) {
      why = "filter type";
      return std::nullopt;
    }
    std::copy(raw.begin() + static_cast<std::ptrdiff_t>(start + 1),
              raw.begin() + static_cast<std::ptrdiff_t>(start + row), image.pixel(0, y));
  }
  return image;
}

}  // namespace testpng
