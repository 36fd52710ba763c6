// Registers the game's kinds of components and its statics with the snapshot registry.
#pragma once

namespace game {

class GameSnapshotTypes {
 public:
  // Once per process (the engine's own kinds too); later calls do nothing.
  static void Register();
};

}  // namespace game
