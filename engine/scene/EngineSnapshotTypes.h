// Registers the engine's own kinds of components with the snapshot registry.
#pragma once

namespace engine {

class EngineSnapshotTypes {
 public:
  // Once per process; later calls do nothing.
  static void Register();
};

}  // namespace engine
