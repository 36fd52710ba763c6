// The mechanics' models: floor switch plates and their coloured markers, levers, rotating platforms, gems and
// the goal.
#pragma once

namespace game {

class MechanicModels {
 public:
  static void Register();
};

}  // namespace game
