// The interface's colours, one set for every screen: panels, buttons, texts, the shade behind a modal panel.
#pragma once

#include "engine/math/Types.h"

namespace game {

class UiPalette {
 public:
  // A panel's rim; its face is the panel picture's darker middle over this.
  static constexpr engine::Color kPanel{0.15f, 0.20f, 0.25f, 1.0f};
  // The one button colour: white labels on it stand out by more than 4.5:1.
  static constexpr engine::Color kButton{0.18f, 0.43f, 0.53f, 1.0f};
  static constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kGold{1.0f, 0.80784315f, 0.0f, 1.0f};
  // Lays over everything behind an open modal panel.
  static constexpr engine::Color kShade{0.02f, 0.03f, 0.05f, 0.62f};
  static constexpr engine::Color kSliderTrack{0.30f, 0.32f, 0.38f, 1.0f};
};

}  // namespace game
