// The layout of a user-interface object, kept beside its Transform: anchors in the parent's rectangle, a
// pivot, a position and a size. The screen rectangle follows from the parent chain, the canvas scale and
// each object's Transform scale (about its pivot); Transform position and rotation play no part.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform final : public Component {
 public:
  // Fractions of the parent's rectangle; equal anchors pin a point, different ones stretch with the parent.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  // The point of this rectangle (fractions of its size) that anchoredPosition places and scaling keeps fixed.
  Vector2 pivot{0.5f, 0.5f};
  // Offset of the pivot from the anchor point (the pivot-weighted point between the anchors), canvas units.
  Vector2 anchoredPosition{0.0f, 0.0f};
  // Size minus the anchors' span: the size itself when the anchors are equal.
  Vector2 sizeDelta{100.0f, 100.0f};

  void SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Stretches over the whole parent rectangle (anchors 0..1, no margins).
  void StretchToParent();

  // This rectangle in its own canvas units, relative to its pivot (before any scale).
  Rect rect() const;
  // Where it is on the screen, in pixels from the bottom-left corner.
  Rect GetScreenRect() const;
  Vector2 GetScreenPivot() const;
  // Moves anchoredPosition so that the pivot lands on a screen point.
  void SetScreenPosition(const Vector2& screenPoint);
  // A screen point in this rectangle's own units relative to its pivot; false when a scale is zero.
  bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const;

  // Maps a point relative to an object's pivot (its own units) to screen pixels.
  struct ScreenMapping {
    Vector2 origin{0.0f, 0.0f};  // screen position of the pivot
    Vector2 scale{1.0f, 1.0f};   // pixels per unit, Transform scales and the canvas scale included
    Vector2 ToScreen(const Vector2& local) const { return origin + local * scale; }
  };
  // The layout area an object offers its children: its rectangle and how it maps to the screen. A root
  // canvas offers the whole screen; an object without a RectTransform passes its parent's on; an object
  // outside any canvas sees the screen at one unit per pixel.
  static void LayoutOf(const GameObject& object, Rect& localRect, ScreenMapping& mapping);

 private:
  static void ParentLayoutOf(const GameObject& object, Rect& localRect, ScreenMapping& mapping);
};

}  // namespace engine
