// The store-rating question: the rating manager with its own canvas (inactive until the question opens),
// a screen-wide shade and the panel "RatePanel" with its two buttons.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class RatePromptBuilder {
 public:
  static constexpr const char* kQuestion =
      "Enjoying Bracken Marches?\nA rating in the store helps\nother players find the game.";

  // Every scene gets one; only the first of the run stays (it survives scene loads).
  static void Build(engine::Scene& scene);
};

}  // namespace game
