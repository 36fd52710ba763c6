// A template to instantiate: the copy gets the template's name (or the caller's), pose, tag and active
// flag, and `build` adds its components and children before any creation step runs.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Types.h"

namespace engine {

class GameObject;

struct Prefab {
  std::string name;
  std::string tag;
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
  bool active = true;
  std::function<void(GameObject&)> build;
};

}  // namespace engine
