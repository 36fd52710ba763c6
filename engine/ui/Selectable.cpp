// Interactable state and the pressed tint shared by every pointer widget.
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) {
    pressed_ = false;
  }
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled();
}

Graphic* Selectable::targetGraphic() const {
  return targetGraphicSet_ ? targetGraphic_.Get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphicSet_ = true;
  targetGraphic_ = graphic != nullptr ? ComponentHandle<Graphic>(graphic->gameObject().handle(), graphic)
                                      : ComponentHandle<Graphic>();
  RefreshTint();
}

void Selectable::OnPointerDown(const Vector2& /*screenPoint*/) {
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const Vector2& /*screenPoint*/) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::OnEnable() {
  RefreshTint();
}

void Selectable::OnDisable() {
  // A press does not survive the widget going away; it starts fresh when it comes back.
  pressed_ = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* graphic = targetGraphic();
  if (graphic == nullptr) {
    return;
  }
  if (!interactable_) {
    graphic->SetTint(colors.disabledColor);
  } else if (pressed_) {
    graphic->SetTint(colors.pressedColor);
  } else {
    graphic->SetTint(colors.normalColor);
  }
}

}  // namespace engine
