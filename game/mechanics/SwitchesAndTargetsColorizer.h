// Gives every switch of the level and its targets a shared colour, so the player sees which switch drives what.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
}

namespace game {

// One per level scene. On creation it collects the switches and sorts them by position (x, then z); on
// start it hands out the palette in that order. A target already coloured by an earlier switch (or by the
// level) is not white any more: the later switch then adopts that colour, for itself and for the targets it
// paints afterwards, so switches sharing a target share a colour.
class SwitchesAndTargetsColorizer : public engine::Component {
 public:
  std::vector<engine::Color> colors;  // level data: the palette, used in order
  std::vector<engine::GameObject*> allSwitches;

  void Awake() override;
  void Start() override;

  // The game's colour equality: squared difference over the four channels below 1e-10.
  static bool ColorsEqual(const engine::Color& a, const engine::Color& b);
};

}  // namespace game
