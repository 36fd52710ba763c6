// Sliding waypoints: the slide, the arrival and relinking, and the direction arrow.
#include "game/mechanics/MoveWaypoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3Utils.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/board/Waypoint.h"
#include "game/board/WaypointConnectors.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Character.h"
#include "game/turns/GameManager.h"

namespace game {

// Slides a waypoint between two positions and relinks it at each end. Activate starts ActivateCo,
// which raises the turn counter, waits, sets `move` and cuts the links; Update then carries the
// waypoint toward endPosition, and Arrive swaps the end points, relinks and lowers the counter.
// `move` is the handover between them: waiting activations poll it and Arrive clears it. Awake
// must record the home position and the starting links before any slide, because each return home
// is judged against them.
void MoveWaypoint::Awake() {
  waypoint = GetComponent<Waypoint>();
  speed *= 1.5f;
  if (const WaypointConnectors* connectors = GetComponent<WaypointConnectors>()) {
    if (connectors->center != nullptr) {
      coloredSprite = connectors->center->GetComponent<engine::SpriteRenderer>();
    }
    if (connectors->moveDirection != nullptr) {
      moveDirectionSprite = connectors->moveDirection->GetComponent<engine::SpriteRenderer>();
    }
  }
  // Arrive keeps swapping startPosition and endPosition, so home needs a copy of its own.
  realStartPosition = startPosition;
  if (waypoint != nullptr) {
    upStartConnected = waypoint->waypointUp != nullptr;
    downStartConnected = waypoint->waypointDown != nullptr;
    rightStartConnected = waypoint->waypointRight != nullptr;
    leftStartConnected = waypoint->waypointLeft != nullptr;
  }
  UpdateMoveDirectionSpritePosition();
}

void MoveWaypoint::Activate() {
  // A switched-off element cannot move: counting its activation would keep the turn waiting for ever.
  if (!gameObject().activeInHierarchy()) {
    return;
  }
  StartCoroutine(ActivateCo());
}

engine::Coroutine MoveWaypoint::ActivateCo() {
  // Raised ahead of both waits, so the turn is held during the delay and while an earlier slide
  // finishes.
  RaiseTurnCounter();
  co_await engine::WaitForSeconds(kActivationDelay / GameManager::GameSpeedMultiplier);
  // An earlier activation still sliding goes first; this one then slides the block back.
  while (move) {
    co_await engine::WaitForNextFrame();
  }
  // Nothing is awaited between the loop's last test and this line, so when several activations are
  // waiting just one gets through; the others find `move` set again and keep waiting.
  move = true;
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->PlayBlockMoving(transform().position());
  }
  if (waypoint == nullptr) {
    co_return;
  }
  // The links go before Update takes its first step, so the block is not linked to its old
  // neighbours while it slides.
  waypoint->Disconnect();
  if (Character* occupant = waypoint->characterOnWaypoint; occupant != nullptr && occupant->IsEnemy()) {
    if (auto* enemy = dynamic_cast<BasicEnemy*>(occupant)) {
      enemy->HideBehaviorDisplay();
    }
  }
}

void MoveWaypoint::Update() {
  if (!move || waypoint == nullptr) {
    return;
  }
  // A fraction of the remaining distance, so the slide eases out. With the default speed (5 x 1.5
  // = 7.5), a multiplier of 1 and a frame of 1/60 s it is 0.125. The clamp keeps a long frame from
  // overshooting the end.
  const float factor = engine::Mathf::Clamp01(speed * GameManager::GameSpeedMultiplier * engine::Time::deltaTime());
  const engine::Vector3 next = engine::Vector3Utils::Lerp(transform().position(), endPosition, factor);
  waypoint->UpdateWaypointPos(next, false);
  // Fractional steps shrink without landing exactly on the end, so within 0.01 units (squared,
  // 1e-4) the block is put there. At 0.125 per frame a slide of one unit gets that close after
  // about 35 frames.
  if (engine::Vector3Utils::SqrMagnitude(transform().position() - endPosition) < kArrivalSqrDistance) {
    transform().SetPosition(endPosition);
    Arrive();
  }
  // Placed after the arrival step, so on the last frame the camera is given the exact end
  // position.
  if (Character* occupant = waypoint->characterOnWaypoint;
      occupant != nullptr && !occupant->IsEnemy() && occupant->highlighted && GameManager::Instance != nullptr) {
    GameManager::Instance->SetCameraPosition(transform().position(), false);
  }
}

void MoveWaypoint::Arrive() {
  move = false;
  // Must come before the arrow is updated below, which reads endPosition as the target of the next
  // slide.
  std::swap(startPosition, endPosition);
  if (GameManager::Instance != nullptr) {
    if (engine::Vector3Utils::Equal(transform().position(), realStartPosition)) {
      // Each flag rules a direction out, in the order up, down, right, left. A block that started
      // with only its right link passes true, true, false, true. Away from home no direction is
      // ruled out.
      GameManager::Instance->Connect(*waypoint, !upStartConnected, !downStartConnected, !rightStartConnected,
                                     !leftStartConnected);
    } else {
      GameManager::Instance->Connect(*waypoint, false, false, false, false);
    }
  }
  waypoint->UpdateWaypointPos(transform().position(), true);
  // Lowered after relinking, so the new links are in place by the time the turn may go on.
  LowerTurnCounter();
  UpdateMoveDirectionSpritePosition();
}

void MoveWaypoint::SetMoveDirectionSpriteColor(const engine::Color& color) {
  if (moveDirectionSprite == nullptr) {
    return;
  }
  if (!moveDirectionSprite->gameObject().activeSelf()) {
    moveDirectionSprite->gameObject().SetActive(true);
  }
  moveDirectionSprite->color = color;
}

void MoveWaypoint::UpdateMoveDirectionSpritePosition() {
  if (moveDirectionSprite == nullptr) {
    return;
  }
  engine::Transform& arrow = moveDirectionSprite->transform();
  const WaypointConnectors* connectors = GetComponent<WaypointConnectors>();
  const engine::Vector3 center = connectors != nullptr && connectors->center != nullptr
                                     ? connectors->center->transform().position()
                                     : transform().position();
  // Only the direction matters, not the length of the slide: from (0, 0, 0) to (2, 0, 0) this is
  // (1, 0, 0), and the arrow sits 0.15 along x from the centre.
  const engine::Vector3 toEnd = engine::Vector3Utils::Normalized(endPosition - startPosition);
  arrow.SetPosition(center + kArrowOffset * toEnd);
  // The sprite lies flat in its parent's plane and points along its forward axis, so only the turn about
  // the parent's vertical axis is kept: the arrow points along the slide without tipping toward the end
  // point's height.
  arrow.LookAt(endPosition);
  const engine::Vector3 local = arrow.localEulerAngles();
  arrow.SetLocalEulerAngles(engine::Vector3(0.0f, local.y, 0.0f));
}

}  // namespace game
