// Behaviour icons shown above enemies (one distinct shape per behaviour), class icons, and the interface's
// sprites (panels, buttons, toggles, sliders, indicator parts).
#pragma once

namespace game {

class IconModels {
 public:
  static void Register();
};

}  // namespace game
