// Point tests and conversions between screen pixels and user-interface rectangles.
#pragma once

#include "engine/math/Types.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
 public:
  // Whether a screen point (pixels from the bottom-left corner; z is ignored) lies in the rectangle as it
  // is drawn now: canvas scale and every Transform scale on the way included. Left and bottom edges are
  // inside, right and top edges outside. A missing rectangle contains nothing.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector3& screenPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector3& screenPoint);

  // The screen point in the rectangle's own units, relative to its pivot; false when it is collapsed.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 Vector2& localPoint);
};

}  // namespace engine
