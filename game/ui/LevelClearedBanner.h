// Tells the player how the level ended: a "Level cleared" banner while the level-end sequence runs, with
// the taps the player used beside the shortest known, a burst of sparks at the hero, and, for the
// campaign's last level, word for the main menu that the campaign is complete.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

// Watches the turn controller's levelCleared; its banner object starts inactive and pops up once, in the
// band of the screen away from the hero, which stands on the goal.
class LevelClearedBanner : public engine::Component {
 public:
  static constexpr std::string_view kText = "Level cleared";

  // Scene data.
  engine::GameObject* banner = nullptr;
  engine::Text* detail = nullptr;                  // optional: the taps line
  engine::ParticleSystem* celebration = nullptr;   // optional: moved to the hero and played
  int shortestKnown = 0;                           // the level's recorded solution length; 0: none

  void Update() override;

  // "Taps used: 7 (shortest known: 5)", or without the shortest when none is known, written into
  // `buffer` (so the clear allocates nothing).
  using LineBuffer = std::array<char, 64>;
  static std::string_view TapsLine(int used, int shortest, LineBuffer& buffer);

  void Awake() override;

 private:
  bool shown = false;
  LineBuffer line{};
};

}  // namespace game
