// A sliding block: each activation cuts the waypoint loose, slides it with everything on it to its other
// position and links it to whatever is adjacent there; the next activation slides it back.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/math/Types.h"
#include "game/mechanics/ActivableElement.h"

namespace game {

class Waypoint;

// Lives on the waypoint's own object. An arrow beside the centre marker points where the next slide goes,
// in the colour of the driving switch; it stays hidden until something colours it.
//
// Each activation raises the turn counter once and lowers it once, on the arrival of its own slide. An
// activation that comes while an earlier one is still waiting or sliding takes its turn: it slides back once
// the earlier slide has arrived, so the counter always returns to zero.
class MoveWaypoint : public ActivableElement {
 public:
  // Level data: where the waypoint rests now and where the next activation sends it; swapped at each arrival.
  engine::Vector3 startPosition{0.0f};
  engine::Vector3 endPosition{0.0f};
  bool move = false;   // sliding now
  float speed = 5.0f;  // multiplied by 1.5 on creation
  Waypoint* waypoint = nullptr;
  engine::Vector3 realStartPosition{0.0f};  // the block's home, as authored
  // The links the waypoint had when the level started: at home it links again only in these directions.
  bool upStartConnected = false;
  bool downStartConnected = false;
  bool leftStartConnected = false;
  bool rightStartConnected = false;
  engine::SpriteRenderer* moveDirectionSprite = nullptr;  // the arrow

  static constexpr float kActivationDelay = 0.25f;
  static constexpr float kArrowOffset = 0.15f;
  static constexpr float kArrivalSqrDistance = 1e-4f;

  void Awake() override;
  void Update() override;

  // Starts the slide's sequence; a block whose object is switched off stays put and is not counted.
  void Activate() override;
  // Shows the arrow if it is hidden and paints it.
  void SetMoveDirectionSpriteColor(const engine::Color& color);

 private:
  engine::Coroutine ActivateCo();
  void Arrive();
  // Beside the centre marker, on the side of endPosition, pointing there within the waypoint's plane.
  void UpdateMoveDirectionSpritePosition();
};

}  // namespace game
