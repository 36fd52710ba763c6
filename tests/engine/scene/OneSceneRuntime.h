// A runtime whose only scene is filled by the test: the set-up shared by the scene component tests.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace enginetest {

class OneSceneRuntime {
 public:
  // `build` runs inside the scene load, so creation steps follow it as they do for real content.
  explicit OneSceneRuntime(std::function<void(engine::Scene&)> build) {
    runtime.scenes().Configure(1, [build = std::move(build)](int, engine::Scene& scene) {
      build(scene);
      return true;
    });
    runtime.scenes().LoadScene(0);
  }

  engine::Runtime runtime;
};

}  // namespace enginetest
