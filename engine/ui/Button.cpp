// Button clicks.
#include "engine/ui/Button.h"

namespace engine {

// Runs onClick for a pointer click or a submit, only while the button is interactable.
void Button::OnPointerClick(const Vector2& /*screenPoint*/) {
  if (IsInteractable()) {
    onClick.Invoke();
  }
}

void Button::OnSubmit() {
  if (IsInteractable()) {
    onClick.Invoke();
  }
}

}  // namespace engine
