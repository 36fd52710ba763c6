// An on/off switch: a click flips it, and every change of state (by click or by code) runs onValueChanged.
// In a group, switching one on switches the others off.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable {
 public:
  Toggle() = default;
  explicit Toggle(bool startOn) : isOn_(startOn) {}
  ~Toggle() override;

  bool isOn() const { return isOn_; }
  // Runs onValueChanged when the state changes.
  void SetIsOn(bool on);
  // Changes the state without running onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  UiEvent<bool> onValueChanged;

  // Shown (fade factor 1) while on, hidden (0) while off: the check mark.
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* checkmark);

  ToggleGroup* group() const;
  // Joins a group (or leaves it with nullptr). Joining while on may switch the group's other toggles off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const Vector2& screenPoint) override;
  void OnSubmit() override;
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowState();

  bool isOn_ = false;
  ComponentHandle<Graphic> graphic_;
  ComponentHandle<ToggleGroup> group_;
};

}  // namespace engine
