// Registers the game's statics that belong to a position with the snapshot registry.
#pragma once

namespace game {

class GameSnapshotStatics {
 public:
  // Once per process; later calls do nothing.
  static void Register();
};

}  // namespace game
