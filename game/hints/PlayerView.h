// The main camera as the player has placed it: a position taken back leaves it where it is.
#pragma once

#include "engine/math/Types.h"

namespace game {

// Where the camera looks from, its turn and its zoom (field of view), taken before a position is put back
// and put back after it, with the camera's glide stopped: taking a move back never moves the view.
class PlayerView {
 public:
  // The main camera's view now; nothing when there is no main camera.
  static PlayerView Take();
  void PutBack() const;

 private:
  bool held_ = false;
  engine::Vector3 position_{0.0f};
  engine::Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView_ = 60.0f;
};

}  // namespace game
