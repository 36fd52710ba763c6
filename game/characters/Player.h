// A hero: a character moved by the player, one of whom is selected at a time.
#pragma once

#include "game/characters/Character.h"

namespace engine {
class Camera;
}

namespace game {

class Player : public Character {
 public:
  bool isStartHero = false;            // level data: selected at level start when the level has several heroes
  engine::Camera* myCamera = nullptr;  // the scene's main camera, bound on creation

  void Awake() override;
  bool IsEnemy() const override { return false; }
};

}  // namespace game
