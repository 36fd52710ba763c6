// The indicator at the screen edge for a hero outside the view: dressed in the hero's class icon and colour,
// and selecting that hero when tapped.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Types.h"

namespace engine {
class Image;
}

namespace game {

class Player;

// Lives under the hero indicators' canvas and is reused through the object pool: a hero that leaves the
// screen takes one, dresses it with SetPlayer and hands it back when it is on screen again.
class PlayerLocator : public engine::Component {
 public:
  // Template data: icons (sprite names) and colours per class, and the three images they go to.
  std::string knightIcon;
  std::string thiefIcon;
  std::string wizardIcon;
  engine::Color knightColor;
  engine::Color thiefColor;
  engine::Color wizardColor;
  engine::Image* playerIcon = nullptr;
  engine::Image* outline = nullptr;     // a ring in the class colour
  engine::Image* background = nullptr;  // a disc in the darkened class colour
  float backgroundColorFactor = 0.4f;

  // Binds the indicator to its hero and shows the hero's class.
  void SetPlayer(Player& newPlayer);
  // The indicator's button: selects its hero, except during the level intro. The turn controller's
  // `usedPlayerLocator` tells the input handler that this press was not a tap on the board.
  void SelectPlayer();

  Player* player() const { return player_.Get(); }

 private:
  engine::ComponentHandle<Player> player_;
};

}  // namespace game
