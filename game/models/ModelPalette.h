// The colours the game's models are meant to be drawn with (MeshRenderer/SpriteRenderer colours): the
// models carry their shading in vertex colours and take their hue from these.
#pragma once

#include "engine/math/Types.h"

namespace game {

class ModelPalette {
 public:
  static constexpr engine::Color kStone{0.78f, 0.76f, 0.70f, 1.0f};
  static constexpr engine::Color kColumn{0.70f, 0.66f, 0.60f, 1.0f};
  static constexpr engine::Color kConnector{0.95f, 0.93f, 0.85f, 1.0f};
  static constexpr engine::Color kCenter{0.95f, 0.93f, 0.85f, 1.0f};
  static constexpr engine::Color kHero{0.30f, 0.58f, 1.00f, 1.0f};
  static constexpr engine::Color kEnemy{0.92f, 0.26f, 0.20f, 1.0f};
  static constexpr engine::Color kHighlight{1.00f, 0.92f, 0.35f, 1.0f};
  static constexpr engine::Color kDestination{0.40f, 1.00f, 0.55f, 1.0f};
  static constexpr engine::Color kSolution{0.55f, 0.95f, 1.00f, 1.0f};
  static constexpr engine::Color kGoal{1.00f, 0.80f, 0.20f, 1.0f};
  static constexpr engine::Color kGem{0.35f, 1.00f, 0.85f, 1.0f};
  static constexpr engine::Color kMetal{0.80f, 0.82f, 0.88f, 1.0f};
  static constexpr engine::Color kWood{0.62f, 0.42f, 0.24f, 1.0f};
  static constexpr engine::Color kMagic{0.75f, 0.45f, 1.00f, 1.0f};
  static constexpr engine::Color kIcon{1.00f, 1.00f, 1.00f, 1.0f};
  // The mark of a tap that does nothing: a dark slate, unlike every bright marker that invites a tap.
  static constexpr engine::Color kRefused{0.14f, 0.16f, 0.2f, 1.0f};
  // The sky behind the board (the main camera's background): a deep slate at the top, in the hue of the
  // interface's panels, easing into a hazy horizon dark enough for white text.
  static constexpr engine::Color kSkyTop{0.08f, 0.12f, 0.17f, 1.0f};
  static constexpr engine::Color kSkyHorizon{0.27f, 0.34f, 0.37f, 1.0f};
};

}  // namespace game
