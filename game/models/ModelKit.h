// Small helpers shared by the model makers: turning a painted picture into a sprite, shared shading tones.
#pragma once

#include "engine/math/Types.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainter.h"

namespace game {

class ModelKit {
 public:
  // Vertex tones: the models' hue comes from the renderer's colour, their shading from these.
  static constexpr float kLight = 1.0f;
  static constexpr float kShade = 0.72f;
  static constexpr float kDark = 0.38f;
  static constexpr float kBlack = 0.1f;
  static engine::Vector3 Tone(float value) { return engine::Vector3(value); }

  static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  static engine::Sprite Painted(engine::SpritePainter& painter, const engine::Vector2& size = engine::Vector2(1.0f));
};

}  // namespace game
