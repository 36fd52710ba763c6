// Toggle state, clicks and group membership.
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

// Flips a switch and keeps it in step with its group and check mark. Clicks, submits and code all
// go through Set, which may refuse to switch off, and otherwise updates the state, the group, the
// check mark and the listeners in that order. The group stores raw pointers, so a toggle
// unregisters before it dies.
Toggle::~Toggle() {
  if (ToggleGroup* g = group_.Get()) {
    g->Unregister(*this);
  }
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) {
    return;
  }
  ToggleGroup* g = group_.Get();
  if (!on && g != nullptr && !g->allowSwitchOff) {
    // A group that may not be empty keeps its last toggle on.
    bool otherOn = false;
    for (const Toggle* t : g->toggles()) {
      otherOn = otherOn || (t != this && t->isOn_);
    }
    if (!otherOn) {
      return;
    }
  }
  // Must precede NotifyToggleOn: the others switch off through this same method, which refuses
  // unless it finds another toggle on. Their handlers therefore run before this toggle's own.
  isOn_ = on;
  if (on && g != nullptr) {
    g->NotifyToggleOn(*this, notify);
  }
  ShowState();
  if (notify) {
    onValueChanged.Invoke(isOn_);
  }
}

void Toggle::SetGraphic(Graphic* checkmark) {
  graphic_ = checkmark != nullptr ? ComponentHandle<Graphic>(checkmark->gameObject().handle(), checkmark)
                                  : ComponentHandle<Graphic>();
  ShowState();
}

ToggleGroup* Toggle::group() const {
  return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  if (ToggleGroup* old = group_.Get()) {
    old->Unregister(*this);
  }
  group_ = newGroup != nullptr ? ComponentHandle<ToggleGroup>(newGroup->gameObject().handle(), newGroup)
                               : ComponentHandle<ToggleGroup>();
  if (newGroup != nullptr) {
    newGroup->Register(*this);
    if (isOn_) {
      // The joining toggle wins; its own handler stays quiet because its state did not change.
      newGroup->NotifyToggleOn(*this, true);
    }
  }
}

void Toggle::OnPointerClick(const Vector2& /*screenPoint*/) {
  if (IsInteractable()) {
    SetIsOn(!isOn_);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* checkmark = graphic_.Get()) {
    checkmark->SetAlpha(isOn_ ? 1.0f : 0.0f);
  }
}

void Toggle::OnSubmit() {
  if (IsInteractable()) {
    SetIsOn(!isOn_);
  }
}

}  // namespace engine
