// Tells the player how the level ended: a short "Level cleared" banner while the level-end sequence
// runs, and, for the campaign's last level, word for the main menu that the campaign is complete.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// Watches the turn controller's levelCleared; its banner object starts inactive and pops up once.
class LevelClearedBanner : public engine::Component {
 public:
  static constexpr std::string_view kText = "Level cleared";

  // Scene data.
  engine::GameObject* banner = nullptr;

  void Update() override;

 private:
  bool shown = false;
};

}  // namespace game
