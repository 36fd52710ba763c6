// The connector-line visuals of one waypoint: a centre marker and four half-lines, one per link.
#pragma once

#include "engine/core/Component.h"
#include "game/board/Direction.h"

namespace engine {
class GameObject;
}

namespace game {

// Each link is drawn as two half-lines, one owned by each end. The level is authored with the lines that
// match its links; from then on every link change shows or hides them through Connect and Disconnect.
// A second set can live inside the floor switch standing on the waypoint (`relatedConnector`): it always
// mirrors this one and is only ever written through Copy.
class WaypointConnectors : public engine::Component {
 public:
  engine::GameObject* center = nullptr;
  engine::GameObject* lineUp = nullptr;
  engine::GameObject* lineDown = nullptr;
  engine::GameObject* lineRight = nullptr;
  engine::GameObject* lineLeft = nullptr;
  engine::GameObject* moveDirection = nullptr;  // the arrow of a sliding waypoint
  WaypointConnectors* relatedConnector = nullptr;

  // Show or hide the half-line toward dir (a value outside 0–3 changes no line), then mirror.
  void Connect(Direction dir);
  void Disconnect(Direction dir);
  void DisconnectAll();
  // Each of the four lines is shown exactly when the same line of `connectors` is shown.
  void Copy(const WaypointConnectors& connectors);

  // The half-line toward dir, or none for a value outside 0–3 (or a set authored without it).
  engine::GameObject* Line(Direction dir) const;
  bool IsLineShown(Direction dir) const;

 private:
  void SetLineShown(Direction dir, bool shown);
  void Mirror();
  // Binds the first set on the waypoint's floor switch object or its children; a set without a mirror
  // looks again at every change, since a switch can be placed after the lines were first drawn.
  void FindRelatedConnector();
};

}  // namespace game
