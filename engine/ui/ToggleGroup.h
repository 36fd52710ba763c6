// Makes its toggles exclusive: at most one is on; with allowSwitchOff false, the one that is on stays on
// until another is switched on.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
 public:
  ToggleGroup() = default;
  ~ToggleGroup() override;

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  // Used by Toggle.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // `toggle` was switched on: the others go off, each running its change handler when `notify` is set.
  void NotifyToggleOn(Toggle& toggle, bool notify);

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
