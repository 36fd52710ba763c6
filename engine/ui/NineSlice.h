// Cuts a rectangle into the nine pieces of a sliced picture: corners that keep their size, edges that
// stretch one way, and a middle that stretches both ways, each with its part of the picture.
#pragma once

#include <array>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

class NineSlice {
 public:
  struct Piece {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    // (u0, v0, u1, v1) with v0 at the piece's top, as the screen drawing takes it.
    Vector4 uv{0.0f};
  };

  // The pieces of `screen` (pixels, y up) for a picture whose every edge keeps a border of `uvBorder`
  // (a fraction of its side) drawn `borderPixels` wide. A rectangle narrower or lower than two borders
  // shrinks its corners alike, so they stay round and never overlap. Pieces of no area are left out;
  // returns how many were written.
  static int Cut(const Rect& screen, float borderPixels, float uvBorder, std::array<Piece, 9>& out);
};

}  // namespace engine
