// The level's offer of its solution: a button that asks for the rewarded advertisement, shown only while
// the level is not already in solution mode.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace engine {
class Button;
}

namespace game {

class ShowSolutionButton : public engine::Component {
 public:
  static constexpr const char* kLabel = "Solution";

  // The button's own object, switched off while the solution is shown.
  engine::Button* button = nullptr;

  void Awake() override;
  // Follows the solution manager's mode (decided on its start, kept for the whole load).
  void LateUpdate() override;

  // A canvas with the button in the lower right corner.
  static const engine::Prefab& Template();
};

}  // namespace game
