// Nine-slice geometry.
#include "engine/ui/NineSlice.h"

#include <algorithm>

namespace engine {

// Lays a grid of four column edges and four row edges over the rectangle and the picture, then
// writes the cells that have area, packed from the front of `out`, top row first.
int NineSlice::Cut(const Rect& screen, float borderPixels, float uvBorder, std::array<Piece, 9>& out) {
  if (screen.width <= 0.0f || screen.height <= 0.0f) {
    return 0;
  }
  // Half the shorter side is the limit: a 30 by 100 rectangle with a border of 20 gets 15, so its
  // middle column has no width and six pieces remain.
  const float border = std::clamp(borderPixels, 0.0f, std::min(screen.width, screen.height) * 0.5f);
  const float uv = std::clamp(uvBorder, 0.0f, 0.5f);
  // Column and row edges: screen positions and picture coordinates (v runs down from the top).
  const std::array<float, 4> xs{screen.xMin(), screen.xMin() + border, screen.xMax() - border, screen.xMax()};
  const std::array<float, 4> us{0.0f, uv, 1.0f - uv, 1.0f};
  const std::array<float, 4> ys{screen.yMax(), screen.yMax() - border, screen.yMin() + border, screen.yMin()};
  const std::array<float, 4> vs{0.0f, uv, 1.0f - uv, 1.0f};
  int count = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const float x0 = xs[column];
      const float x1 = xs[column + 1];
      const float top = ys[row];
      const float bottom = ys[row + 1];
      if (x1 <= x0 || top <= bottom) {
        continue;
      }
      out[count++] = Piece{Vector2(x0, bottom), Vector2(x1, top), Vector4(us[column], vs[row], us[column + 1], vs[row + 1])};
    }
  }
  return count;
}

}  // namespace engine
