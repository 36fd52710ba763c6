// An axis-aligned rectangle in screen pixels (origin at the bottom-left corner, y up) or canvas units.
#pragma once

#include "engine/math/Types.h"

namespace engine {

struct Rect {
  float x = 0.0f;  // left edge
  float y = 0.0f;  // bottom edge
  float width = 0.0f;
  float height = 0.0f;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return Vector2(x, y); }
  Vector2 max() const { return Vector2(x + width, y + height); }
  Vector2 size() const { return Vector2(width, height); }
  Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }

  // Left and bottom edges belong to the rectangle, right and top edges do not, so two rectangles that
  // share an edge never both contain a point on it; an empty rectangle contains nothing.
  bool Contains(const Vector2& point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace engine
