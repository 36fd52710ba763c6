// An 8-bit RGBA picture, rows from the top: procedural sprites, rendered text and screenshots.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height) { Resize(width, height); }

  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  std::uint8_t* pixel(int x, int y) { return &pixels_[Offset(x, y)]; }
  const std::uint8_t* pixel(int x, int y) const { return &pixels_[Offset(x, y)]; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }

  void Fill(const Color& color);
  // Paints `color` over the pixel with the given coverage (0..1), source-over.
  void Blend(int x, int y, const Color& color, float coverage);
  void FlipVertically();

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
