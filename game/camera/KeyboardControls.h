// The board from the keyboard (and from a gamepad, which reaches the game as keys): arrows or WASD step the
// selected hero toward the neighbour lying that way on the screen, Space or Enter attacks or pulls a lever,
// Tab cycles heroes, M opens or closes the level's menu, R retries, + and - zoom, C or Home brings the camera back to the hero.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/board/Direction.h"

namespace engine {
class Camera;
}

namespace game {

class CameraController;
class GameManager;
class Player;
class Waypoint;

class KeyboardControls : public engine::Component {
 public:
  // Held + or - zooms as a pinch of this many pixels per second would.
  static constexpr float kZoomPixelsPerSecond = 300.0f;
  // A screen direction and a board direction match when they are less than this many degrees apart.
  static constexpr float kMatchDegrees = 60.0f;

  void Start() override;
  void Update() override;

  // The board direction whose step from `from`, seen through `camera`, points closest to `screenDirection`
  // (pixels, y up), if one lies within kMatchDegrees of it. The camera may look from any side.
  static std::optional<Direction> BoardDirectionFor(const engine::Camera& camera, const engine::Vector3& from,
                                                   const engine::Vector2& screenDirection);
  // The board point a step that way taps: the linked neighbour, else a waypoint two units away holding an
  // enemy (a long-range attack), else nothing.
  static std::optional<engine::Vector3> StepTarget(const GameManager& game, const Waypoint& from, Direction direction);
  // What Space or Enter taps: the hero's own waypoint when it holds a lever; else the highlighted or
  // adjacent living enemy lying closest to `preferred` on the screen (its first when no direction is known).
  static std::optional<engine::Vector3> ActionTarget(const GameManager& game, const engine::Camera* camera,
                                                    const Player& hero, const engine::Vector2& preferred);
  // The point of the next living hero after the selected one, in scene order (the previous one backwards).
  static std::optional<engine::Vector3> NextHeroTarget(const GameManager& game, bool backwards);

 private:
  static engine::Vector2 PressedDirection();
  void Step(GameManager& game, const engine::Vector2& screenDirection);
  void Retry(GameManager& game);

  CameraController* cameraController = nullptr;
  // The last arrow pressed, which Space uses to choose between several enemies.
  engine::Vector2 lastDirection{0.0f};
};

}  // namespace game
