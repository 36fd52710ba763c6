// The board's models: tiles, the three states of a breakable column, connector half-lines, centre markers
// and the arrow of a moving waypoint.
#pragma once

namespace game {

class BoardModels {
 public:
  static void Register();
};

}  // namespace game
