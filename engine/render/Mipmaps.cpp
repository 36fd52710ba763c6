// Halving a premultiplied picture for the next mipmap level.
#include "engine/render/Mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace engine {

void Mipmaps::Halve(std::span<const std::uint8_t> pixels, int width, int height, std::vector<std::uint8_t>& out) {
  const int w = std::max(1, width / 2);
  const int h = std::max(1, height / 2);
  out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // On a side of one texel the block is one texel deep there, so its two halves are the same texel.
  const std::size_t right = width > 1 ? 4 : 0;
  const std::size_t down = height > 1 ? rowBytes : 0;
  std::uint8_t* dst = out.data();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * 2 * down;
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * 2 * right;
      for (std::size_t c = 0; c < 4; ++c) {
        const unsigned sum = unsigned{p[c]} + p[c + right] + p[c + down] + p[c + down + right];
        *dst++ = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
}

int Mipmaps::LevelCount(int width, int height) {
  int levels = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) {
    ++levels;
  }
  return levels;
}

}  // namespace engine
