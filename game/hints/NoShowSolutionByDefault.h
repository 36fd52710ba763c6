// Drops a pending solution unlock whenever a scene holding it starts (the main menu holds one).
#pragma once

#include "engine/core/Component.h"

namespace game {

class NoShowSolutionByDefault : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
