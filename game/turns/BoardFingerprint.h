// The fingerprint of a level position: everything that decides what the next taps will do (the solver's
// positions, and whether a tap changed the board for undo and the hint).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class Character;
class MoveWaypoint;
class Waypoint;

// Taken only when the game is ready for input: nothing counted moves, the selected hero stands on its
// waypoint, no walk is queued and no timed sequence that changes the board is still waiting. At that moment
// the future of the level is a function of the taps still to come and of exactly these values:
//
// - the turn controller: the selected hero, whether the enemies still owe an answer (`playerMoved`),
//   cleared / dead, the counter and whether a destination is queued (the last two are zero and none at
//   rest, kept so that a fingerprint taken at the wrong moment can never merge with a resting one);
// - every waypoint, in the controller's order: switched on or off, its position (a slider moves it), its
//   hit points, its four links, its occupant, whether its collectible is still there, the state of the
//   floor switch and of the lever standing on it, and, for a sliding block, where it rests and where its
//   next slide goes;
// - every character, heroes then enemies in level-file order: switched on or off, dead, its previous,
//   current and next waypoints, the waypoint an enemy found linked ahead, its facing (the turn
//   controller's direction and the model's own yaw, which a turntable reads back), its behaviour (an
//   attacker becomes a straight walker), the character a chaser follows (its memory), whether it is
//   highlighted (a ranged kill needs a highlighted target), whether it still means to walk, and its
//   position on the board.
//
// What is left out changes nothing that the rules read: models, animation poses, sounds, particles,
// projectiles in flight (the kill they belong to is decided when they are thrown), the camera, the hero
// indicators, and the order of the controller's enemy list, which is sorted again before every enemy phase
// (before that sort it only picks which of several enemies able to kill the hero strikes first, and then
// the hero is dead either way). A dying enemy's remaining sequence only blinks its model and finally
// switches it off, and a switched-off dead enemy is skipped exactly as a dead one is.
//
// Positions are compared to a thousandth of a unit: the board is on a one-unit grid and every slide,
// walk and turn ends snapped onto it.
class BoardFingerprint {
 public:
  // Numbers the waypoints and characters of a freshly loaded level scene (before any tap).
  void Index(const engine::Scene& scene);
  // The fingerprint of the position now; empty when the scene has no turn controller.
  std::string Take() const;
  // The same into `out`, whose room is kept (no allocation once it has held a fingerprint of the level).
  void Take(std::string& out) const;

 private:
  int WaypointIndex(const Waypoint* waypoint) const;
  std::size_t SlotOf(const Waypoint* waypoint) const;
  int CharacterIndex(const Character* character) const;

  // The waypoints' numbers by address in an open-addressed table of twice their count or more, rounded up
  // to a power of two (a fingerprint looks up five per waypoint); the characters are few and looked up in
  // order.
  std::vector<std::pair<const Waypoint*, int>> waypointIndex_;
  int indexBits_ = 0;
  std::vector<Character*> characters_;
  // The controller's waypoints when indexed, each with its sliding block (or none).
  std::vector<const Waypoint*> waypoints_;
  std::vector<const MoveWaypoint*> blocks_;
};

}  // namespace game
