// A template to instantiate: the copy gets the template's name (or the caller's), pose, tag and active
// flag, and `build` adds its components and children before any creation step runs. A template has an
// identity number like a scene object; copies of the Prefab value are the same template and share it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/InstanceIds.h"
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

  int GetInstanceID() const { return instanceId_; }

 private:
  int instanceId_ = InstanceIds::Next();
};

}  // namespace engine
