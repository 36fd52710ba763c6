// Figures of the three classes for heroes and for enemies (Knight: helmet and shield; Thief: hood and
// dagger; Wizard: pointed hat and staff), and the markers drawn with them: highlight ring, destination
// marker, solution step marker.
#pragma once

namespace game {

class CharacterModels {
 public:
  static void Register();
};

}  // namespace game
