// Tells the player how the level ended: a "Level cleared" banner while the level-end sequence runs, with
// the taps the player used against par and the best kept so far (kept anew when it is beaten), a burst of
// sparks at the hero, and, for the campaign's last level, word for the main menu that the campaign is
// complete.
#pragma once

#include <array>
#include <optional>
#include <string>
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
  int par = 0;                                     // the level's recorded solution length; 0: none
  std::string recordKey;                           // the name the level's records are kept under

  void Update() override;

  // The taps against par ("Taps: 7 (par 5)", "Taps: 5, at par!", "Taps: 4, under par (5)!"), then
  // against the best kept before this clear: " New best!" when beaten, " Best: 6" when not reached; written
  // into `buffer` (so writing it allocates nothing). The praise is in gold.
  using LineBuffer = std::array<char, 128>;
  static std::string_view TapsLine(int used, int par, std::optional<int> previousBest, LineBuffer& buffer);

  void Awake() override;

 private:
  bool shown = false;
  LineBuffer line{};
};

}  // namespace game
