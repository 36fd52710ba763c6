// Hands the primary pointer to the user-interface widgets each frame, before any per-frame step: presses,
// drags, releases and clicks, and tells the game whether the pointer is on the interface.
#pragma once

#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Types.h"
#include "engine/ui/KeyboardNavigation.h"

namespace engine {

class Canvas;
class Graphic;
class Runtime;
class Selectable;

// What receives the pointer: the top-most graphic with raycastTarget under it (canvases by sortingOrder,
// then the later in the hierarchy above the earlier), on an enabled root canvas of an active object. The
// widget is the first enabled Selectable on that graphic's object or its ancestors. A graphic without such
// a widget still takes the press: it covers what lies beneath.
//
// A press on an interactable widget presses it; moving the pointer while held drags it; the release un-presses
// it and is a click when it happens over the same widget, which is still interactable. A widget switched off
// or made non-interactable during the press loses it, even if it comes back before the release.
//
// After the pointer, the keyboard: arrows, Tab, Return and Space move and press the focus (see
// KeyboardNavigation); a pointer press hides the focus. Then the back key, to the top-most panel that
// answers it (BackKeyTaker).
class EventSystem final : public UiDispatcher {
 public:
  // Registers itself with the runtime (Runtime::SetUiDispatcher) for its lifetime. One at a time.
  explicit EventSystem(Runtime& runtime);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  ~EventSystem() override;

  // The one registered now, or none.
  static EventSystem* current();

  void ProcessInput(Runtime& runtime) override;

  // Whether a user-interface graphic that takes presses lies under the pointer now.
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(const Vector2& screenPoint) const;
  // This frame's press landed on the interface, so the board should not take it.
  bool pressConsumedThisFrame() const { return pressConsumed_; }
  // From a press that landed on the interface up to and including the frame of its release.
  bool pointerOwnedByUI() const { return pointerOwned_; }
  // The widget holding the current press, if any.
  Selectable* pressedWidget() const;

  // The widget whose keyboard focus is shown now, or none.
  Selectable* focusedWidget() const { return navigation_.focused(); }
  // This frame's keys went to the interface (a panel with widgets is open), so the board should not take them.
  bool keysConsumedThisFrame() const { return navigation_.ownsKeysThisFrame(); }
  KeyboardNavigation& navigation() { return navigation_; }

  // The top-most graphic that takes presses at a screen point, or none.
  Graphic* RaycastTopmost(const Vector2& screenPoint) const;
  // The widget that a press on `graphic` goes to, or none.
  static Selectable* WidgetFor(const Graphic& graphic);

 private:
  void Press(const Vector2& point);
  void Drag(const Vector2& point);
  void Release(const Vector2& point);

  Runtime* runtime_ = nullptr;
  ComponentHandle<Selectable> pressed_;
  Vector2 lastPointer_{0.0f, 0.0f};
  bool pressConsumed_ = false;
  bool pointerOwned_ = false;
  bool releasedLastFrame_ = false;
  KeyboardNavigation navigation_;
  // Scratch lists kept between frames so hit tests do not allocate once they have grown.
  mutable std::vector<Canvas*> canvases_;
  mutable std::vector<Graphic*> graphics_;
};

}  // namespace engine
