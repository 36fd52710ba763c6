// Base of the widgets that react to the pointer (buttons, toggles, sliders): whether it is interactable,
// the graphic that shows its state, and the pointer hooks the event system calls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Types.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Tints of the target graphic per state.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
 public:
  // Whether the keyboard's focus can land on the widget (arrows, Tab). Widgets of a screen that the
  // keyboard drives in another way (the board's own buttons) opt out.
  enum class Navigation { Automatic, None };
  Navigation navigation = Navigation::Automatic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and on an object active in the hierarchy.
  bool IsInteractable() const;
  // Between a press that this widget took and its release.
  bool isPressed() const { return pressed_; }

  // The graphic tinted by the widget's state; the graphic on the same object unless set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  ColorBlock colors;

  // Called by the event system, only while the widget is interactable. Positions are screen pixels.
  virtual void OnPointerDown(const Vector2& screenPoint);
  virtual void OnPointerUp(const Vector2& screenPoint);
  // A release over the same widget that took the press.
  virtual void OnPointerClick(const Vector2& /*screenPoint*/) {}
  // The pointer moved while this widget holds the press.
  virtual void OnDrag(const Vector2& /*screenPoint*/) {}
  // Enter or Space while the widget has the keyboard's focus: a button clicks, a toggle flips.
  virtual void OnSubmit() {}
  // Left (-1) or Right (+1) while focused; true when the widget used it (a slider steps), false lets the
  // focus move instead.
  virtual bool OnMoveSideways(int /*direction*/) { return false; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void RefreshTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool targetGraphicSet_ = false;
  ComponentHandle<Graphic> targetGraphic_;
};

}  // namespace engine
