// Rectangular clipping of interface subtrees.
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Walks from an object up through its ancestors, narrowing one clip rectangle by each enabled
// mask, and applies the result to a rectangle or a point. No clip at all means unrestricted, while
// an empty clip hides everything and admits no press. Both answers are worked out afresh from the
// current hierarchy on each call.
Rect RectMask::Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin());
  const float y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) {
    // Zero size keeps the result empty through any further intersection.
    return Rect{a.x, a.y, 0.0f, 0.0f};
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> RectMask::ClipOf(const GameObject& object) {
  std::optional<Rect> clip;
  for (const GameObject* o = &object; o != nullptr; o = o->ParentObject()) {
    const RectMask* mask = o->GetComponent<RectMask>();
    const RectTransform* rt = mask != nullptr && mask->enabled() ? o->GetComponent<RectTransform>() : nullptr;
    if (rt != nullptr) {
      clip = clip ? Intersect(*clip, rt->GetScreenRect()) : rt->GetScreenRect();
    }
  }
  return clip;
}

Rect RectMask::Visible(const GameObject& object, const Rect& rect) {
  const std::optional<Rect> clip = ClipOf(object);
  return clip ? Intersect(rect, *clip) : rect;
}

bool RectMask::Admits(const GameObject& object, const Vector2& screenPoint) {
  const std::optional<Rect> clip = ClipOf(object);
  return !clip || clip->Contains(screenPoint);
}

}  // namespace engine
