// What must hold on every board at rest, whatever was tapped.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace soak {

class BoardInvariants {
 public:
  // Every broken rule, in words; empty when the board is sound. Checked at rest in a level still being
  // played: one living character per waypoint (and each occupant standing where it is recorded), links
  // symmetric, and no living character on a collapsed column.
  static std::vector<std::string> AtRest(const engine::Scene& scene);
  // The level's result flags against the heroes: a dead hero when the level counts one, a living hero on
  // the goal when it is cleared.
  static std::vector<std::string> Result(const engine::Scene& scene);
};

}  // namespace soak
