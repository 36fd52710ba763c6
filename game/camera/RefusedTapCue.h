// The sign of a tap that does nothing: a "no" mark that swells and fades on the tapped tile, with a soft knock.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

// One per level scene. The turn controller calls Show when a tap on a tile leaves the hero where it is and
// changes nothing: not a step, an attack, a lever, a hero switch, nor the hero's own tile.
class RefusedTapCue : public engine::Component {
 public:
  // Set on creation, cleared with its scene.
  static inline thread_local RefusedTapCue* Instance = nullptr;
  // Seconds of game time the mark shows.
  static constexpr float kDuration = 0.45f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Shows the mark on the tile at `tile` (a waypoint's position) from the start, and plays the knock.
  void Show(const engine::Vector3& tile);
  bool IsShowing() const;
  const engine::GameObject* mark() const { return mark_; }

 private:
  engine::GameObject* mark_ = nullptr;
  engine::SpriteRenderer* sprite_ = nullptr;
  float age_ = 0.0f;
};

}  // namespace game
