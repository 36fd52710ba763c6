// Hero set-up.
#include "game/characters/Player.h"

#include "engine/scene/Camera.h"

namespace game {

void Player::Awake() {
  Character::Awake();
  myCamera = engine::Camera::main();
}

}  // namespace game
