// Gives every switch of the level and its targets a shared colour, so the player sees which switch drives what.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

// One per level scene. On creation it collects the switches and sorts them by position (x, then z); on
// start it hands out the palette in that order. A target already coloured by an earlier switch (or by the
// level) is not white any more: the later switch then adopts that colour, for itself and for the targets it
// paints afterwards, so switches sharing a target share a colour. Each colour also has a symbol (the sprite
// of the same palette slot), drawn on the switch's marker and its targets' markers, so that switches stay
// apart for players who cannot tell their colours apart.
class SwitchesAndTargetsColorizer : public engine::Component {
 public:
  std::vector<engine::Color> colors;  // level data: the palette, used in order
  // The symbol sprite of each palette slot; slots beyond it reuse the symbols from the first.
  std::vector<std::string> symbols;
  std::vector<engine::GameObject*> allSwitches;

  SwitchesAndTargetsColorizer();

  void Awake() override;
  void Start() override;

  // The game's colour equality: squared difference over the four channels below 1e-10.
  static bool ColorsEqual(const engine::Color& a, const engine::Color& b);

 private:
  // The symbol of the palette slot holding `color`, or of `fallbackSlot` when no slot holds it.
  const std::string* SymbolFor(const engine::Color& color, std::size_t fallbackSlot) const;
  static void SetSymbol(engine::SpriteRenderer* sprite, const std::string* symbol);
};

}  // namespace game
