// Exclusive toggles.
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() = default;

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
    toggles_.push_back(&toggle);
  }
}

void ToggleGroup::Unregister(Toggle& toggle) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &toggle), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // By index: a change handler may join or leave toggles.
  for (std::size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* other = toggles_[i];
    if (other == &toggle || !other->isOn()) {
      continue;
    }
    // `toggle` is already on, so the others may go off even when switching off is not allowed.
    if (notify) {
      other->SetIsOn(false);
    } else {
      other->SetIsOnWithoutNotify(false);
    }
  }
}

}  // namespace engine
