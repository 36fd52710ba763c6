// Connector lines: showing, hiding and mirroring.
#include "game/board/WaypointConnectors.h"

#include "engine/core/GameObject.h"
#include "game/board/Waypoint.h"
#include "game/mechanics/Switch.h"

namespace game {
namespace {
// Shows and hides half-lines by direction and keeps a second set, found on the floor switch, equal
// to this one. Connect, Disconnect and DisconnectAll first change their own lines and then call
// Mirror, which binds the second set if needed and copies all four states across. Copy does not
// mirror onward, so an update ends there.
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Right, Direction::Left};
}  // namespace

engine::GameObject* WaypointConnectors::Line(Direction dir) const {
  switch (dir) {
    case Direction::Up:
      return lineUp;
    case Direction::Right:
      return lineRight;
    case Direction::Down:
      return lineDown;
    case Direction::Left:
      return lineLeft;
  }
  return nullptr;
}

bool WaypointConnectors::IsLineShown(Direction dir) const {
  const engine::GameObject* line = Line(dir);
  return line != nullptr && line->activeSelf();
}

void WaypointConnectors::SetLineShown(Direction dir, bool shown) {
  if (engine::GameObject* line = Line(dir)) {
    line->SetActive(shown);
  }
}

void WaypointConnectors::Connect(Direction dir) {
  SetLineShown(dir, true);
  Mirror();
}

void WaypointConnectors::Disconnect(Direction dir) {
  SetLineShown(dir, false);
  Mirror();
}

void WaypointConnectors::DisconnectAll() {
  for (Direction dir : kDirections) {
    SetLineShown(dir, false);
  }
  // Mirrored once after the loop, when all four lines have their final state.
  Mirror();
}

void WaypointConnectors::Copy(const WaypointConnectors& connectors) {
  for (Direction dir : kDirections) {
    SetLineShown(dir, connectors.IsLineShown(dir));
  }
}

void WaypointConnectors::Mirror() {
  FindRelatedConnector();
  // The lookup could bind this very set, and copying it onto itself would serve nothing.
  if (relatedConnector != nullptr && relatedConnector != this) {
    relatedConnector->Copy(*this);
  }
}

void WaypointConnectors::FindRelatedConnector() {
  // Once bound, the mirror is kept and no further search is made.
  if (relatedConnector != nullptr) {
    return;
  }
  const Waypoint* waypoint = GetComponent<Waypoint>();
  if (waypoint == nullptr || waypoint->floorSwitch == nullptr) {
    return;
  }
  relatedConnector = waypoint->floorSwitch->gameObject().GetComponentInChildren<WaypointConnectors>();
}

}  // namespace game
