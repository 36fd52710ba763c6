// Registers every procedural model and sprite of the game in the engine's libraries, under ModelNames.
#pragma once

namespace game {

class GameModels {
 public:
  // Safe to call again: names are registered once per process.
  static void RegisterAll();
};

}  // namespace game
