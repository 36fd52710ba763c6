// The panels that keep the board from the player while they show: the one that closes last frees it.
#pragma once

namespace game {

// The level's menu, the solution question and the rating question each block the board (the turn
// controller's menuOpen) while they are on the screen, and they can overlap (the menu key opens the menu
// under an open question). None of them frees the board while another still shows.
class BoardHold {
 public:
  // The level's menu (open or still closing), the solution question or the rating question shows.
  static bool AnyPanelShows();
  // Called by a panel that has just gone: frees the board unless another of them still shows.
  static void Release();
};

}  // namespace game
