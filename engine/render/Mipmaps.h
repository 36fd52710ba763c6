// The smaller levels of a texture's mipmap chain, made on the CPU from premultiplied RGBA.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The GPU's own mipmap generation is slow on a software renderer (it compiles a blit shader for the
// texture's format on first use, some 100 ms at start-up), so the levels are made here and uploaded.
class Mipmaps {
 public:
  // The next level down of a width × height picture (4 bytes a texel, premultiplied alpha): its size is
  // max(1, width / 2) × max(1, height / 2), as OpenGL's chain; each texel is the rounded average of the
  // 2 × 2 block it covers (on a side of 1 texel, of the 2 texels along the other). An odd side's last
  // row or column is left out, as a halving filter of that size does. `out` is resized to fit.
  static void Halve(std::span<const std::uint8_t> pixels, int width, int height, std::vector<std::uint8_t>& out);
  // How many levels a full chain of this size has, the picture itself included (1 for 1 × 1).
  static int LevelCount(int width, int height);
};

}  // namespace engine
