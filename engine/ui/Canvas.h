// The root of a user-interface tree drawn over the screen, with the scaling that lets one layout serve
// portrait and landscape screens, and the order in which canvases stack.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas final : public Component {
 public:
  enum class ScaleMode {
    ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize,  // units follow the reference resolution (see matchWidthOrHeight)
  };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  // The screen size the layout was designed for, in canvas units.
  Vector2 referenceResolution{1080.0f, 1920.0f};
  // 0 scales by the width ratio, 1 by the height ratio, values between blend the two logarithmically.
  float matchWidthOrHeight = 0.5f;
  // Used with ConstantPixelSize.
  float scaleFactor = 1.0f;
  // Higher orders draw above lower ones and receive presses first.
  int sortingOrder = 0;

  // Pixels per canvas unit on the current screen.
  float PixelScale() const;
  // The area the canvas lays its children in, in canvas units: from (0, 0) to the screen size / PixelScale().
  Rect CanvasRect() const;

  // The canvas an object belongs to: the outermost canvas among the object and its ancestors.
  static Canvas* RootCanvasOf(const GameObject& object);

  // Every enabled root canvas on an active object of the persistent and the active scene, in drawing order:
  // ascending sortingOrder; equal orders keep scene order (persistent scene first, then creation order).
  // `out` is cleared first; it keeps its capacity, so steady-state calls do not allocate.
  static void CollectDrawOrder(std::vector<Canvas*>& out);
};

}  // namespace engine
