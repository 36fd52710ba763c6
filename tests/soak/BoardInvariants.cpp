// The board's rules at rest.
#include "tests/soak/BoardInvariants.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/board/Waypoint.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/turns/GameManager.h"

namespace soak {
namespace {

// Accepts null, because an absent link or back link is reported in words too.
std::string NameOf(const game::Waypoint* waypoint) {
  return waypoint == nullptr ? "nothing" : "\"" + waypoint->gameObject().name() + "\"";
}

}  // namespace

// Collects messages instead of stopping at the first, so one board can yield several for the same
// cause. Two living characters on one waypoint, for example, give the shared-square message and
// also an occupant mismatch, since the waypoint records a single occupant.
std::vector<std::string> BoardInvariants::AtRest(const engine::Scene& scene) {
  std::vector<std::string> broken;
  const game::GameManager* game = game::GameManager::Instance;
  if (game == nullptr) {
    return {"no turn controller"};
  }
  std::vector<game::Waypoint*> waypoints;
  std::vector<game::Player*> heroes;
  std::vector<game::BasicEnemy*> enemies;
  scene.FindObjectsOfType(waypoints, false);
  scene.FindObjectsOfType(heroes, false);
  scene.FindObjectsOfType(enemies, false);
  std::vector<game::Character*> characters(heroes.begin(), heroes.end());
  characters.insert(characters.end(), enemies.begin(), enemies.end());

  std::map<const game::Waypoint*, int> living;
  for (const game::Character* character : characters) {
    // The dead are left out of the character rules: they may keep a waypoint that has collapsed or
    // been taken by someone else.
    if (character->IsDead()) {
      continue;
    }
    const game::Waypoint* at = character->currentWaypoint;
    if (at == nullptr) {
      broken.push_back("a living " + character->gameObject().name() + " stands on no waypoint");
      continue;
    }
    // Testing for exactly 2 reports a crowded waypoint once: with three characters the count runs
    // 1, 2, 3 and a single message is added.
    if (++living[at] == 2) {
      broken.push_back("two living characters on " + NameOf(at));
    }
    if (at->characterOnWaypoint != character) {
      broken.push_back(character->gameObject().name() + " stands on " + NameOf(at) + ", which records " +
                       (at->characterOnWaypoint == nullptr ? std::string("no occupant")
                                                           : at->characterOnWaypoint->gameObject().name() +
                                                                 (at->characterOnWaypoint->IsDead() ? " (dead)" : "")));
    }
    if (at->hitPoints <= 0) {
      broken.push_back(character->gameObject().name() + " is alive on the collapsed column " + NameOf(at));
    }
  }

  for (const game::Waypoint* w : waypoints) {
    // Each pair holds a neighbour and that neighbour's link in the opposite direction, which has
    // to lead back to `w`. If A has B above it, B's link down must be A.
    const std::pair<const game::Waypoint*, const game::Waypoint*> links[] = {
        {w->waypointUp, w->waypointUp != nullptr ? w->waypointUp->waypointDown : nullptr},
        {w->waypointDown, w->waypointDown != nullptr ? w->waypointDown->waypointUp : nullptr},
        {w->waypointRight, w->waypointRight != nullptr ? w->waypointRight->waypointLeft : nullptr},
        {w->waypointLeft, w->waypointLeft != nullptr ? w->waypointLeft->waypointRight : nullptr},
    };
    for (const auto& [neighbour, back] : links) {
      // A missing neighbour is fine, as at the board's edge. A one-way link is reported from the
      // side that has it, with "nothing" as the way back.
      if (neighbour != nullptr && back != w) {
        broken.push_back(NameOf(w) + " links to " + NameOf(neighbour) + ", which links back to " + NameOf(back));
      }
    }
  }

  return broken;
}

// Both checks run from flag to board and not the other way round: a dead hero whose death is not
// yet counted is no broken rule here.
std::vector<std::string> BoardInvariants::Result(const engine::Scene& scene) {
  std::vector<std::string> broken;
  const game::GameManager* game = game::GameManager::Instance;
  if (game == nullptr) {
    return {"no turn controller"};
  }
  std::vector<game::Player*> heroes;
  scene.FindObjectsOfType(heroes, false);
  bool anyHeroDead = false;
  bool livingHeroOnGoal = false;
  for (const game::Player* hero : heroes) {
    anyHeroDead = anyHeroDead || hero->IsDead();
    livingHeroOnGoal = livingHeroOnGoal ||
                       (!hero->IsDead() && hero->currentWaypoint != nullptr && hero->currentWaypoint->isTheGoal);
  }
  if (game->IsPlayerDead() && !anyHeroDead) {
    broken.push_back("the level counts a dead hero but every hero lives");
  }
  if (game->levelCleared && !livingHeroOnGoal) {
    broken.push_back("the level is cleared but no living hero stands on the goal");
  }
  return broken;
}

}  // namespace soak
