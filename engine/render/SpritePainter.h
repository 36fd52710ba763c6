// Paints anti-aliased shapes into a square sprite picture. Coordinates run from -1 to 1 on both axes, y up,
// so a shape drawn for a world sprite lying flat has +y toward the object's forward (+z).
#pragma once

#include <span>

#include "engine/math/Types.h"
#include "engine/render/Bitmap.h"

namespace engine {

class SpritePainter {
 public:
  explicit SpritePainter(int pixels = 64);

  SpritePainter& FillCircle(const Vector2& center, float radius, const Color& color);
  SpritePainter& StrokeCircle(const Vector2& center, float radius, float width, const Color& color);
  // A convex polygon.
  SpritePainter& FillPolygon(std::span<const Vector2> corners, const Color& color);
  SpritePainter& FillRect(const Vector2& min, const Vector2& max, const Color& color);
  // A thick segment with round ends.
  SpritePainter& FillCapsule(const Vector2& a, const Vector2& b, float radius, const Color& color);
  // Part of an annulus from yaw `fromDegrees` clockwise to `toDegrees` (0 = up, 90 = right).
  SpritePainter& FillArc(const Vector2& center, float innerRadius, float outerRadius, float fromDegrees,
                         float toDegrees, const Color& color);
  // A soft disc whose opacity falls from the centre to nothing at `radius`.
  SpritePainter& Glow(const Vector2& center, float radius, const Color& color);

  const Bitmap& image() const { return image_; }
  Bitmap Take() { return std::move(image_); }

 private:
  // Source-over with the fraction of 4x4 sub-samples of each pixel for which `inside` holds, over the
  // pixels that meet the box [min, max] (picture coordinates) that holds the whole shape.
  // `inside` tests one sub-sample. `whole(centre, reach)` may settle a pixel at once: +1 when every point
  // within `reach` of its centre is inside, -1 when none is, 0 to test its sub-samples one by one.
  template <class Inside, class Whole>
  void Paint(const Vector2& min, const Vector2& max, const Inside& inside, const Whole& whole, const Color& color);

  Bitmap image_;
};

}  // namespace engine
