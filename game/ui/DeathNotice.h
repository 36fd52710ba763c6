// Tells the player, between a hero's death and the level's restart, which enemy killed it and how.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The board says what happened (Tell) at the moment of the death; the notice, on the level's interface,
// shows those words while the turn controller reports a dead hero, in the band of the screen away from
// the hero, and goes away when the hero lives again (an undo of the fatal move).
class DeathNotice : public engine::Component {
 public:
  static inline thread_local DeathNotice* Instance = nullptr;

  // Scene data.
  engine::GameObject* banner = nullptr;
  engine::Text* text = nullptr;

  // The words for the death that is happening now; kept until the notice shows them.
  static void Tell(std::string words);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The vertical anchor (a fraction of the screen's height) of a banner that stays clear of a point at
  // `y` pixels on a screen `height` pixels high: the lower band when the point is in the upper half.
  static float BandAwayFrom(float y, float height);

 private:
  static inline thread_local std::string told;
  bool showing = false;
};

}  // namespace game
