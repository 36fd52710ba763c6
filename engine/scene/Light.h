// A point light's data (colour, intensity, range) that a renderer turns into a glow around the object.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class Light final : public Component {
 public:
  Light() = default;
  Light(Color lightColor, float lightIntensity, float lightRange)
      : color(lightColor), intensity(lightIntensity), range(lightRange) {}

  Color color;
  float intensity = 1.0f;
  float range = 10.0f;  // world units from the object's position at which the light has faded out
};

}  // namespace engine
