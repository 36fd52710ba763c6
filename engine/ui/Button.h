// A push button: a press and a release over the same interactable button is a click, which runs onClick.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const Vector2& screenPoint) override;
  void OnSubmit() override;
};

}  // namespace engine
