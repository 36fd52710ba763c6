// The sound switches a player changes from a menu: the sound manager follows at once and the choice is
// stored, with the click a player hears only when effects are on.
#pragma once

namespace game {

class SoundSettings {
 public:
  // The sound manager's effects switch, the click (heard only when effects were just switched on), then
  // the preference.
  static void ApplyFX(bool enabled);
  // The sound manager's music switch, the click, then the preference.
  static void ApplyMusic(bool enabled);
  // The click of a menu control, when the run has a sound manager.
  static void Click(bool adaptToGameSpeed = false);
};

}  // namespace game
