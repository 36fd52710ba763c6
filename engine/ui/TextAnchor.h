// Where text sits inside its rectangle, and where a grid places its block of cells.
#pragma once

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 = left, 0.5 = centre, 1 = right.
inline float HorizontalFraction(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// 0 = bottom, 0.5 = middle, 1 = top.
inline float VerticalFraction(TextAnchor anchor) {
  const int row = static_cast<int>(anchor) / 3;  // 0 upper, 1 middle, 2 lower
  return 1.0f - static_cast<float>(row) * 0.5f;
}

}  // namespace engine
