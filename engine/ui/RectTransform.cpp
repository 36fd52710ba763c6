// Rectangle layout through the parent chain.
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Computes where an interface rectangle lies by walking up its parents each time it is asked, with
// no cached result. LayoutOf and ParentLayoutOf call each other up to a root canvas or a
// parentless object, and on the way back each level turns its anchors, pivot and scale into a
// local rectangle and a mapping to pixels. The public queries read that pair, and the setters only
// change the layout fields, so a change shows at the next query.
void RectTransform::StretchToParent() {
  anchorMin = Vector2(0.0f);
  anchorMax = Vector2(1.0f);
  anchoredPosition = Vector2(0.0f);
  sizeDelta = Vector2(0.0f);
}

void RectTransform::ParentLayoutOf(const GameObject& object, Rect& localRect, ScreenMapping& mapping) {
  if (const GameObject* parent = object.ParentObject()) {
    LayoutOf(*parent, localRect, mapping);
    return;
  }
  localRect = Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  mapping = ScreenMapping{};
}

void RectTransform::LayoutOf(const GameObject& object, Rect& localRect, ScreenMapping& mapping) {
  // Only a canvas that is its own root ends the climb; a nested one is laid out like any other
  // object.
  if (const Canvas* canvas = object.GetComponent<Canvas>();
      canvas != nullptr && Canvas::RootCanvasOf(object) == canvas) {
    localRect = canvas->CanvasRect();
    const float scale = canvas->PixelScale();
    mapping = ScreenMapping{Vector2(0.0f), Vector2(scale)};
    return;
  }
  const RectTransform* self = object.GetComponent<RectTransform>();
  if (self == nullptr) {
    ParentLayoutOf(object, localRect, mapping);
    return;
  }
  Rect parentRect;
  ScreenMapping parentMapping;
  ParentLayoutOf(object, parentRect, parentMapping);
  const Vector2 parentSize = parentRect.size();
  // Anchors 0 to 1 in a parent 800 wide span 800, and a sizeDelta of -20 leaves a width of 780.
  const Vector2 span = (self->anchorMax - self->anchorMin) * parentSize;
  const Vector2 size = span + self->sizeDelta;
  const Vector2 pivotInParent =
      parentRect.min() + self->anchorMin * parentSize + span * self->pivot + self->anchoredPosition;
  const Vector3 scale = object.transform().localScale();
  mapping.origin = parentMapping.ToScreen(pivotInParent);
  // Scales multiply down the chain, while the pivot above was placed with the parent's mapping
  // alone, so an object's own scale does not move its pivot.
  mapping.scale = parentMapping.scale * Vector2(scale.x, scale.y);
  // The origin is the pivot: width 100 with pivot 0.25 runs from -25 to 75.
  localRect = Rect{-size.x * self->pivot.x, -size.y * self->pivot.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  Rect local;
  ScreenMapping mapping;
  LayoutOf(gameObject(), local, mapping);
  return local;
}

Rect RectTransform::GetScreenRect() const {
  Rect local;
  ScreenMapping mapping;
  LayoutOf(gameObject(), local, mapping);
  const Vector2 a = mapping.ToScreen(local.min());
  const Vector2 b = mapping.ToScreen(local.max());
  // A negative scale mirrors the rectangle; it still covers the same span.
  const Vector2 lo = glm::min(a, b);
  const Vector2 hi = glm::max(a, b);
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::GetScreenPivot() const {
  Rect local;
  ScreenMapping mapping;
  LayoutOf(gameObject(), local, mapping);
  return mapping.origin;
}

void RectTransform::SetScreenPosition(const Vector2& screenPoint) {
  Rect parentRect;
  ScreenMapping parentMapping;
  ParentLayoutOf(gameObject(), parentRect, parentMapping);
  if (parentMapping.scale.x == 0.0f || parentMapping.scale.y == 0.0f) {
    return;  // a collapsed parent maps every position to the same point
  }
  const Vector2 current = GetScreenPivot();
  // The offset is in the parent's units, so the pixel distance is divided by its scale: 30 pixels
  // at scale 2 add 15.
  anchoredPosition += (screenPoint - current) / parentMapping.scale;
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const {
  Rect local;
  ScreenMapping mapping;
  LayoutOf(gameObject(), local, mapping);
  // Avoids a division by zero; localPoint is left unchanged.
  if (mapping.scale.x == 0.0f || mapping.scale.y == 0.0f) {
    return false;
  }
  localPoint = (screenPoint - mapping.origin) / mapping.scale;
  return true;
}

}  // namespace engine
