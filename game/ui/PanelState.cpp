// Panel states from activity and horizontal scale.
#include "game/ui/PanelState.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

// Classifies a panel by its activity in the hierarchy and its x scale, compared exactly: at 0.5 it
// is neither open nor hidden and so counts as animating, while a null panel is hidden.
bool PanelState::IsPanelOpen(const engine::GameObject* panel) {
  return panel != nullptr && panel->activeInHierarchy() && panel->transform().localScale().x == 1.0f;
}

bool PanelState::IsPanelHidden(const engine::GameObject* panel) {
  return panel == nullptr || !panel->activeInHierarchy() || panel->transform().localScale().x == 0.0f;
}

bool PanelState::IsPanelAnimating(const engine::GameObject* panel) {
  return !IsPanelOpen(panel) && !IsPanelHidden(panel);
}

}  // namespace game
