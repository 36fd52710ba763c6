// How the menus read an animated panel: open, hidden, or in the middle of its show or hide animation.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// A panel's animation scales it between 0 (hidden) and 1 (open); the menus read the state from the
// object's activity and its horizontal scale, never from the animation itself.
class PanelState {
 public:
  // Active and at horizontal scale exactly 1.
  static bool IsPanelOpen(const engine::GameObject* panel);
  // Inactive (or absent), or at horizontal scale exactly 0.
  static bool IsPanelHidden(const engine::GameObject* panel);
  // Neither open nor hidden: an animation is running.
  static bool IsPanelAnimating(const engine::GameObject* panel);
};

}  // namespace game
