// Clips what its object and everything below it draw to its rectangle, and lets presses through only inside it.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

// Sits on an object with a RectTransform, such as the window of a scrolled list: an entry that is half out
// of the window shows its part inside and is cut at the window's edge. Masks inside masks clip to the part
// all of them share.
class RectMask final : public Component {
 public:
  // The part of `rect` (screen pixels) that the enabled masks on `object` and its ancestors leave seen;
  // `rect` itself when no mask is over it, an empty rectangle when they leave nothing.
  static Rect Visible(const GameObject& object, const Rect& rect);
  // Whether the masks over `object` let a press at `screenPoint` through.
  static bool Admits(const GameObject& object, const Vector2& screenPoint);
  // The rectangle all the masks over `object` share; none without a mask.
  static std::optional<Rect> ClipOf(const GameObject& object);

  // The two rectangles' common part; an empty one at the first's corner when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace engine
