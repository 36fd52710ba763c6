// RGBA picture operations.
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void Bitmap::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Everything is zeroed, so no earlier pixel survives a resize.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

void Bitmap::Fill(const Color& color) {
  for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
    pixels_[i] = ToByte(color.r);
    pixels_[i + 1] = ToByte(color.g);
    pixels_[i + 2] = ToByte(color.b);
    pixels_[i + 3] = ToByte(color.a);
  }
}

void Bitmap::Blend(int x, int y, const Color& color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return;
  }
  const float srcA = std::clamp(color.a * coverage, 0.0f, 1.0f);
  // Leaving here also keeps outA above zero for the division below.
  if (srcA <= 0.0f) {
    return;
  }
  std::uint8_t* p = pixel(x, y);
  const float dstA = static_cast<float>(p[3]) / 255.0f;
  const float outA = srcA + dstA * (1.0f - srcA);
  const auto channel = [&](std::uint8_t dst, float src) {
    const float d = static_cast<float>(dst) / 255.0f;
    // Stored colour is not premultiplied, so each side is weighted by its alpha and the sum
    // divided by outA. White at half coverage over opaque black gives 0.5, stored as 128.
    return ToByte((src * srcA + d * dstA * (1.0f - srcA)) / outA);
  };
  p[0] = channel(p[0], color.r);
  p[1] = channel(p[1], color.g);
  p[2] = channel(p[2], color.b);
  p[3] = ToByte(outA);
}

void Bitmap::FlipVertically() {
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  // With an odd height the middle row stays in place.
  for (int y = 0; y < height_ / 2; ++y) {
    std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                     pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                     pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - y) * row));
  }
}

}  // namespace engine
