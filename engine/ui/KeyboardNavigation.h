// The keyboard's focus on the user interface: which widget is selected, how arrows and Tab move the
// selection by screen position among the widgets of the top-most open panel, and Enter or Space pressing it.
#pragma once

#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

class Selectable;

// The widgets the focus moves among (the scope): interactable widgets that take part in navigation and
// show on the screen with a size (a panel shrunk to nothing is closed), in the top-most canvas that has
// any, and there in the last of the canvas's top-level branches (its direct children) that has any, since
// a later branch is drawn over the earlier ones: the panel opened over a screen's buttons. Widgets placed
// straight on the canvas count as one branch, where the last of them stands.
//
// Keys: Up, Down, Left and Right move to the nearest widget that way on the screen (Left and Right first go
// to a focused slider, which steps); Tab and Shift+Tab go through the scope in reading order, wrapping;
// Return and Space press the focused widget. The first of these keys only shows the focus, on the widget
// selected before if it is still in the scope, else on the first in reading order. While the focus shows,
// it follows a panel that opens or closes (onto the first widget of the new scope, or back onto the widget
// it left there). A pointer press hides the focus. Escape is left to the screens, and keys pressed with
// Ctrl or Alt to the window and the game.
class KeyboardNavigation {
 public:
  // Reads this frame's keys. Call once per frame, after the pointer's dispatch.
  void Process();
  // Hides the focus (a pointer press); the selection is kept for the next key.
  void HideFocus() { shown_ = false; }

  // The selected widget while its focus is shown, it is interactable and still in the scope, else none.
  Selectable* focused() const;
  // The selected widget, shown or not.
  Selectable* selected() const;
  void Select(Selectable* widget, bool show);
  // Whether this frame's keys belong to the interface: a key went down while the scope had widgets. The
  // board leaves its keys alone then.
  bool ownsKeysThisFrame() const { return ownsKeys_; }

  // The scope now, in hierarchy order.
  static void CollectScope(std::vector<Selectable*>& out);
  // From `from`, the index of the rectangle lying nearest in `direction` (screen pixels, y up): ahead of the
  // origin's centre, scored by the distance ahead plus twice the distance aside. -1 when none lies that way.
  static int PickInDirection(const std::vector<Rect>& rects, int from, const Vector2& direction);
  // Indices of `rects` in reading order: rows from the top, left to right within a row; rectangles whose
  // centres lie within half the smaller height of each other vertically share a row.
  static void ReadingOrder(const std::vector<Rect>& rects, std::vector<int>& out);

 private:
  void Move(const Vector2& direction);
  void Cycle(bool backwards);

  ComponentHandle<Selectable> selected_;
  // The widget focused before the focus followed into the current scope.
  ComponentHandle<Selectable> previous_;
  bool shown_ = false;
  bool ownsKeys_ = false;
  // Kept between frames so a key press does not allocate once they have grown.
  std::vector<Selectable*> scope_;
  std::vector<Rect> rects_;
  std::vector<int> order_;
};

}  // namespace engine
